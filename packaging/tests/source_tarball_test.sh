#!/usr/bin/env bash
# The source tarball made by the dist target: named after the project's version, everything in
# one folder of that name, exactly the project's own files (those git tracks, MANIFEST's in a
# tree that came from a tarball, or the tree's own in an export without either) and the
# MANIFEST that lists them, no build tree, cache or editor file, and the same bytes when made
# twice.
# Usage: source_tarball_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/installed_tree.sh"
source "$1/scripts/setup.sh"

main() {
  local source="$1" build="$2" work="$3"
  require_tools tar xz
  rm -rf "$work"
  mkdir -p "$work"
  local name tarball
  name="puzzletools-$(project_version "$source")"
  tarball="$build/$name.tar.xz"
  cmake --build "$build" --target dist >"$work/dist.log" 2>&1 ||
    fail "the dist target failed: $(tail -n 20 "$work/dist.log")"
  [ -f "$tarball" ] || fail "the dist target made no $tarball"
  cp "$tarball" "$work/first.tar.xz"

  local members expected
  members=$(tar -tJf "$tarball" | LC_ALL=C sort)
  expected=$( (source_files | grep -vx MANIFEST && echo MANIFEST) | sed "s|^|$name/|" | LC_ALL=C sort)
  [ "$members" = "$expected" ] || fail "$tarball holds other files than the project's (< expected, > held):
$(diff <(echo "$expected") <(echo "$members") | grep '^[<>]')"
  ! grep -E "^$name/(build[^/]*|\.cache|\.git)/|~$|\.swp$|\.orig$" <<<"$members" ||
    fail "$tarball holds build trees, caches or editor files"
  tar -xJf "$tarball" -C "$work" "$name/MANIFEST"
  [ "$(sed "s|^|$name/|" "$work/$name/MANIFEST")" = "$expected" ] ||
    fail "the MANIFEST in $tarball does not list the tarball's files"

  cmake --build "$build" --target dist >"$work/dist.log" 2>&1 || fail "the second dist failed"
  cmp -s "$tarball" "$work/first.tar.xz" || fail "two runs of the dist target give different tarballs"
  echo "packaging_source_tarball: passed ($tarball, $(wc -l <<<"$members") files)"
}

main "$@"
