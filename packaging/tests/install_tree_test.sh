#!/usr/bin/env bash
# `cmake --install` of a built tree into a scratch prefix gives both programs, a valid menu
# entry for each and its icon at every size.
# Usage: install_tree_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/installed_tree.sh"

main() {
  local build="$1" work="$2"
  rm -rf "$work"
  mkdir -p "$work"
  cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 20 "$work/install.log")"
  check_installed_tree "$work/prefix"
  echo "packaging_install_tree: passed (tree in $work/prefix)"
}

main "$@"
