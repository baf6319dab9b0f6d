#!/usr/bin/env bash
# `cmake --install` of a built tree into a scratch prefix gives both programs in bin/, a valid
# menu entry and AppStream metadata for each and its icon at every size, the manual pages, the
# changelog and the copyright file.
# Usage: install_tree_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/installed_tree.sh"

main() {
  local source="$1" build="$2" work="$3"
  rm -rf "$work"
  mkdir -p "$work"
  cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 20 "$work/install.log")"
  check_installed_tree "$work/prefix" "$source" bin
  echo "packaging_install_tree: passed (tree in $work/prefix)"
}

main "$@"
