#!/bin/bash
# The set-up's build shows its progress on a terminal, one line rewritten in place and cleared
# at the end, and prints nothing when its output is not a terminal. Builds a project of three
# files with the set-up's own configure_and_build, once on a pseudo-terminal and once not.
# Arguments: the source folder.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(progress LANGUAGES CXX)
add_executable(progress a.cpp b.cpp c.cpp)
CMAKE
for file in a b c; do echo "int $file() { return 1; }" >"$work/project/$file.cpp"; done
sed -i 's/int a() { return 1; }/int main() { return 0; }/' "$work/project/a.cpp"

build() {
  echo "source '$source_dir/scripts/setup.sh' && SOURCE_DIR='$work/project' BUILD_DIR='$work/$1' configure_and_build"
}
status=0
# script runs the build on a pseudo-terminal and records what the terminal was sent.
script -qec "bash -c \"$(build on-terminal)\"" "$work/terminal.txt" >/dev/null
if ! grep -q $'\r\033\\[K\\[1/[0-9]*\\] Building CXX object' "$work/terminal.txt"; then
  echo "FAIL: no progress line on the terminal:"; cat -A "$work/terminal.txt"; status=1
fi
if ! grep -q $'Linking CXX executable progress\r\033\\[K' "$work/terminal.txt"; then
  echo "FAIL: the progress line is not cleared at the end:"; cat -A "$work/terminal.txt"; status=1
fi
[ -x "$work/on-terminal/progress" ] || { echo "FAIL: the build on a terminal made nothing"; status=1; }

quiet=$(bash -c "$(build in-log)" 2>&1)
if [ -n "$quiet" ]; then
  echo "FAIL: the build prints when not on a terminal: $quiet"; status=1
fi
[ -x "$work/in-log/progress" ] || { echo "FAIL: the build in a log made nothing"; status=1; }
[ $status -eq 0 ] && echo "passed"
exit $status
