#!/usr/bin/env bash
# Two builds of the same sources give the same package, byte for byte: the source tarball is
# unpacked into two folders of different names and depths, each is configured and built as a
# release is (no git needed), one after the other, and the two .deb files must have the same
# checksum. On a difference, diffoscope (Debian's package of that name) shows where they part.
# Usage: reproducible_deb_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/installed_tree.sh"

# release_package TREE OUT: configures and builds TREE as a release and leaves its .deb in OUT.
release_package() {
  local tree="$1" out="$2"
  cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$out.log" 2>&1 || fail "configuring $tree failed: $(tail -n 20 "$out.log")"
  cmake --build "$tree/build" --target korvel pelvane packaging_icons packaging_docs \
    >>"$out.log" 2>&1 || fail "building $tree failed: $(tail -n 20 "$out.log")"
  cpack --config "$tree/build/CPackConfig.cmake" -B "$out" >>"$out.log" 2>&1 ||
    fail "cpack in $tree failed: $(tail -n 20 "$out.log")"
}

main() {
  local source="$1" build="$2" work="$3"
  require_tools cmake cpack tar xz sha256sum
  rm -rf "$work"
  mkdir -p "$work/a" "$work/second/b"
  local name
  name="puzzletools-$(project_version "$source")"
  cmake --build "$build" --target dist >"$work/dist.log" 2>&1 ||
    fail "the dist target failed: $(tail -n 20 "$work/dist.log")"
  tar -xJf "$build/$name.tar.xz" -C "$work/a"
  tar -xJf "$build/$name.tar.xz" -C "$work/second/b"

  release_package "$work/a/$name" "$work/a/out"
  release_package "$work/second/b/$name" "$work/second/b/out"
  local first second
  first=$(find "$work/a/out" -maxdepth 1 -name '*.deb')
  second=$(find "$work/second/b/out" -maxdepth 1 -name '*.deb')
  [ -n "$first" ] && [ -n "$second" ] || fail "a build made no .deb"
  [ "$(sha256sum <"$first")" = "$(sha256sum <"$second")" ] ||
    fail "two builds of one source give different packages: $first and $second (diffoscope shows how)"
  echo "packaging_reproducible_deb: passed ($(sha256sum <"$first" | cut -c1-16)...)"
}

main "$@"
