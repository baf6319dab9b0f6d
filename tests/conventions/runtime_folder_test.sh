#!/bin/bash
# Started with no XDG_RUNTIME_DIR, as root from a plain shell is, a window starts without Qt's
# warning about it and leaves a private runtime folder behind; started with a runtime folder
# that others may read, Qt's own warning about that still shows.
# Arguments: the programs.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# start PROGRAM LOG [ENV...]: runs PROGRAM's window offscreen for a few seconds, its standard
# error in LOG; ends early once LOG names XDG_RUNTIME_DIR or a runtime directory.
start() {
  local program="$1" log="$2"
  shift 2
  env "$@" QT_QPA_PLATFORM=offscreen "$program" 2>"$log" &
  local pid=$! waited
  for waited in $(seq 30); do
    grep -q "runtime directory\|XDG_RUNTIME_DIR" "$log" && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

for program in "$@"; do
  name=$(basename "$program")
  mkdir -p "$work/$name/tmp" "$work/$name/shared"
  folder="$work/$name/tmp/runtime-$(id -u)"
  for run in first second; do
    start "$program" "$work/$name/$run.log" -u XDG_RUNTIME_DIR TMPDIR="$work/$name/tmp"
    if grep -q "XDG_RUNTIME_DIR" "$work/$name/$run.log"; then
      echo "FAIL: $name ($run start) warns about XDG_RUNTIME_DIR: $(cat "$work/$name/$run.log")"
      status=1
    fi
  done
  if [ "$(stat -c '%F %a %u' "$folder" 2>/dev/null)" != "directory 700 $(id -u)" ]; then
    echo "FAIL: $name left no private runtime folder $folder: $(stat -c '%F %a %u' "$folder" 2>&1)"
    status=1
  fi
  chmod 755 "$work/$name/shared"
  start "$program" "$work/$name/shared.log" XDG_RUNTIME_DIR="$work/$name/shared"
  if ! grep -q "wrong permissions on runtime directory" "$work/$name/shared.log"; then
    echo "FAIL: $name hides the warning about a runtime folder that others may read"
    status=1
  fi
done
[ $status -eq 0 ] && echo "passed: $*"
exit $status
