#!/usr/bin/env bash
# One version number, the project's (CMakeLists.txt): both programs' --version, both manual
# pages as the build makes them, the newest release of CHANGELOG.md and of each program's
# AppStream metadata all give it. The package and the source tarball carry it in their names
# and fields; their own tests hold them to it.
# Usage: version_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/installed_tree.sh"

main() {
  local source="$1" build="$2" version program said
  version=$(project_version "$source")
  [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    fail "CMakeLists.txt gives the project the version '$version'"
  said=$(changelog_releases "$source" | head -n 1 | cut -d ' ' -f 1)
  [ "$said" = "$version" ] || fail "the newest release in CHANGELOG.md is '$said', not $version"
  for program in "${PROGRAMS[@]}"; do
    said=$("$build/$program/$program" --version)
    [ "$said" = "$program $version" ] || fail "$program --version says '$said', not '$program $version'"
    said=$(sed -n 's/^\.TH [A-Z]* 6 [0-9-]* "puzzletools \([^"]*\)".*/\1/p' "$build/packaging/man/$program.6")
    [ "$said" = "$version" ] || fail "the manual page of $program gives the version '$said', not $version"
    # The page in the tree, read with man -l, ends with a footer that a reader can read.
    said=$(MANWIDTH=80 man -l "$source/man/$program.6" 2>/dev/null | tail -n 1)
    [[ "$said" =~ ^puzzletools\ +[0-9-]+\ +[A-Z]+\(6\)$ ]] ||
      fail "the manual page of $program in the tree ends with '$said'"
    said=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' \
      "$source/packaging/$APPSTREAM_ID_PREFIX$program.metainfo.xml" | head -n 1)
    [ "$said" = "$version" ] || fail "the newest release in $program's metainfo is '$said', not $version"
  done
  echo "packaging_version: passed ($version)"
}

main "$@"
