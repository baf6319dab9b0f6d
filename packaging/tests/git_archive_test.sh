#!/usr/bin/env bash
# The sources as a code host's "download source" archive gives them (`git archive`: no .git,
# no MANIFEST) and as a checkout copied to a machine without git: with git hidden from the
# PATH, each tree lists its own files, passes the formatting check from that list, and makes
# the same source tarball, byte for byte, as this checkout does, so that it builds and tests
# as the tarball does. Build trees, caches, editor files and a .git folder left in the tree stay
# out. Skips (status 77) where there is no git checkout to export from.
# Usage: git_archive_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/installed_tree.sh"
source "$1/scripts/setup.sh"

# path_without_git DIR: fills DIR with links to every program on the PATH but git, for a PATH
# of a machine where git is not installed.
path_without_git() {
  local dir="$1" folder program
  mkdir -p "$dir"
  IFS=: read -r -a folders <<<"$PATH"
  for folder in "${folders[@]}"; do
    for program in "$folder"/*; do
      [ -x "$program" ] && [ ! -d "$program" ] || continue
      case "${program##*/}" in git | git-*) continue ;; esac
      [ -e "$dir/${program##*/}" ] || ln -s "$program" "$dir/${program##*/}"
    done
  done
}

# tarball_of TREE OUT [SEARCH-PATH]: the source tarball that TREE's own scripts/dist makes,
# run with no git unless a SEARCH-PATH is given.
tarball_of() {
  local tree="$1" out="$2" search="${3:-$nogit}"
  env PATH="$search" SOURCE_DATE_EPOCH=0 "$tree/scripts/dist" puzzletools "$out" >"$out.log" 2>&1 ||
    fail "scripts/dist in $tree failed: $(tail -n 20 "$out.log")"
}

main() {
  local source="$1" work="$2"
  if ! command -v git >/dev/null || ! ROOT="$source" is_git_checkout; then
    echo "SKIP: $source is no git checkout to export from (git archive needs one)"
    exit 77
  fi
  require_tools tar xz clang-format
  rm -rf "$work"
  mkdir -p "$work/export" "$work/checkout"
  nogit="$work/bin-without-git"
  path_without_git "$nogit"
  env PATH="$nogit" bash -c 'command -v git' >/dev/null && fail "git is still on the test's PATH"

  # The tracked files as they are now, edits included: what git archive exports and what the
  # checkout's own list names.
  local commit
  commit=$(git -C "$source" stash create)
  git -C "$source" archive --format=tar "${commit:-HEAD}" | tar -xf - -C "$work/export"
  [ ! -e "$work/export/.git" ] && [ ! -e "$work/export/MANIFEST" ] ||
    fail "the export holds .git or MANIFEST"

  local listed tracked
  listed=$(cd "$work/export" && env PATH="$nogit" bash -c 'source scripts/setup.sh && source_files')
  tracked=$(cd "$source" && git ls-files | LC_ALL=C sort)
  [ "$listed" = "$tracked" ] || fail "the export lists other files than git tracks (< tracked, > listed):
$(diff <(echo "$tracked") <(echo "$listed") | grep '^[<>]')"
  (cd "$work/export" && env PATH="$nogit" bash -c 'source scripts/setup.sh && check_formatting') ||
    fail "the formatting check fails in the export"

  tarball_of "$source" "$work/checkout" "$PATH"
  tarball_of "$work/export" "$work/export-out"
  cmp -s "$work/checkout/puzzletools.tar.xz" "$work/export-out/puzzletools.tar.xz" ||
    fail "the export makes another source tarball than the checkout"

  # The same tree as a copied checkout that was built, run and edited in: all of that stays out.
  local tree="$work/export"
  mkdir -p "$tree/.git/objects" "$tree/build-copy/CMakeFiles" "$tree/out/x" "$tree/.cache/clangd" \
    "$tree/scripts/__pycache__"
  touch "$tree/.git/HEAD" "$tree/build-copy/CMakeCache.txt" "$tree/out/CMakeCache.txt" \
    "$tree/out/x/a.o" "$tree/.cache/clangd/index" "$tree/scripts/__pycache__/a.pyc" \
    "$tree/README.md~" "$tree/scripts/.test.swp" "$tree/korvel/.#Unit1.cpp" "$tree/CMakeLists.txt.orig"
  tarball_of "$tree" "$work/copy-out"
  cmp -s "$work/checkout/puzzletools.tar.xz" "$work/copy-out/puzzletools.tar.xz" ||
    fail "a copied checkout with build trees, caches and editor files makes another tarball:
$(diff <(tar -tJf "$work/checkout/puzzletools.tar.xz") <(tar -tJf "$work/copy-out/puzzletools.tar.xz") | grep '^[<>]')"
  echo "packaging_git_archive: passed ($(wc -l <<<"$listed") files, the same tarball three ways)"
}

main "$@"
