# shellcheck shell=bash
# What an installation of the two programs must hold, wherever it went: the exact list of
# files, programs that start, menu entries and AppStream metadata whose program and icon are
# found in the same tree, the manual pages and the changelog compressed as in the sources, and
# the licence. Sourced by the installation tests, not run.

readonly PROGRAMS=(korvel pelvane)
readonly ICON_PIXEL_SIZES=(16 24 32 48 64 128 256)
# Menu entries and metadata are named by the program's AppStream id.
readonly APPSTREAM_ID_PREFIX=invalid.puzzletools.
readonly DOC_DIR=share/doc/puzzletools
# The metadata's screenshots are the README's, published under the project's home page at
# their paths in the repository.
readonly PROJECT_HOME=https://puzzletools.invalid/
readonly COPYRIGHT_FORMAT=https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
# Long enough for a program that cannot load a library or plugin to have ended by itself.
readonly START_SECONDS=2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      fail "'$tool' is not installed; scripts/setup.sh installs it from scripts/packages/packaging.txt"
  done
}

# languages SOURCE FOLDER: the languages of the catalogues in SOURCE/FOLDER (LANG.po each).
languages() {
  find "$1/$2" -maxdepth 1 -name '*.po' -printf '%f\n' | sed 's/\.po$//' | LC_ALL=C sort
}

# expected_files PROGRAM_DIR SOURCE: the files of an installation whose programs are in
# PROGRAM_DIR, with the translations of the catalogues in SOURCE/po.
expected_files() {
  local program size lang
  echo "$DOC_DIR/copyright"
  echo "$DOC_DIR/changelog.gz"
  for lang in $(languages "$2" po); do
    echo "share/locale/$lang/LC_MESSAGES/puzzletools.mo"
  done
  for lang in $(languages "$2" po/man); do
    for program in "${PROGRAMS[@]}"; do echo "share/man/$lang/man6/$program.6.gz"; done
  done
  for program in "${PROGRAMS[@]}"; do
    echo "$1/$program"
    echo "share/applications/$APPSTREAM_ID_PREFIX$program.desktop"
    echo "share/metainfo/$APPSTREAM_ID_PREFIX$program.metainfo.xml"
    echo "share/man/man6/$program.6.gz"
    echo "share/bash-completion/completions/$program"
    echo "share/icons/hicolor/scalable/apps/$program.svg"
    for size in "${ICON_PIXEL_SIZES[@]}"; do
      echo "share/icons/hicolor/${size}x${size}/apps/$program.png"
    done
  done
}

# png_size FILE: prints "WIDTH HEIGHT" from the PNG's header, or nothing when FILE is no PNG.
png_size() {
  local -a bytes
  read -r -a bytes <<<"$(od -An -tu1 -N24 -v "$1" | tr -s ' \n' '  ')"
  [ "${bytes[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || return 0
  echo "$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))" \
    "$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))"
}

# entry_value FILE KEY: the value of KEY in the desktop entry FILE (which has one group).
entry_value() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

# check_program BINARY: the program starts and is still running a moment later. It runs on
# Qt's offscreen platform, so no display is needed.
check_program() {
  local binary="$1" status=0
  [[ -f "$binary" && -x "$binary" ]] || fail "$binary is not an executable file"
  local runtime_dir
  runtime_dir=$(mktemp -d)
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime_dir" \
    timeout --kill-after=5 "$START_SECONDS" "$binary" >"$runtime_dir/log" 2>&1 || status=$?
  local log
  log=$(tail -n 5 "$runtime_dir/log")
  rm -rf "$runtime_dir"
  [ "$status" -eq 124 ] ||
    fail "$binary ended within $START_SECONDS s with status $status instead of running: $log"
}

# check_menu_entry PREFIX PROGRAM: the entry is valid, runs the installed program by its
# name (the menu finds it on the PATH) and names an icon installed at every size.
check_menu_entry() {
  local prefix="$1" program="$2"
  local entry="$prefix/share/applications/$APPSTREAM_ID_PREFIX$program.desktop"
  local report
  report=$(desktop-file-validate "$entry" 2>&1) || fail "$entry is not valid: $report"
  [ -z "$report" ] || fail "desktop-file-validate warns about $entry: $report"

  local exec icon
  exec=$(entry_value "$entry" Exec)
  [ "$exec" = "$program" ] || fail "$entry runs '$exec'; expected the program '$program' by name"
  icon=$(entry_value "$entry" Icon)
  [ "$icon" = "$program" ] || fail "$entry names the icon '$icon'; expected the theme icon '$program'"

  local hicolor="$prefix/share/icons/hicolor" size
  grep -q '<svg' "$hicolor/scalable/apps/$icon.svg" ||
    fail "$hicolor/scalable/apps/$icon.svg is not an SVG picture"
  for size in "${ICON_PIXEL_SIZES[@]}"; do
    local png="$hicolor/${size}x${size}/apps/$icon.png"
    [ "$(png_size "$png")" = "$size $size" ] ||
      fail "$png is not a $size x $size PNG picture (read: '$(png_size "$png")')"
  done
}

# check_compressed FILE SOURCE: FILE is SOURCE compressed with gzip -n: the same bytes, and
# no file name or time stamp in the header, so that the same sources give the same package.
check_compressed() {
  local -a header
  read -r -a header <<<"$(od -An -tu1 -N8 -v "$1" | tr -s ' \n' '  ')"
  [ "${header[*]:0:3}" = "31 139 8" ] || fail "$1 is not compressed with gzip"
  (((header[3] & 8) == 0)) || fail "$1 holds a file name (compress it with gzip -n)"
  [ "${header[*]:4:4}" = "0 0 0 0" ] || fail "$1 holds a time stamp (compress it with gzip -n)"
  gzip -dc "$1" | cmp -s - "$2" || fail "$1 does not unpack to $2"
}

# check_copyright FILE SOURCE: FILE is a copyright file in Debian's machine-readable format
# that gives SOURCE/LICENSE's holder and terms.
check_copyright() {
  local file="$1" license="$2/LICENSE"
  [ "$(head -n 1 "$file")" = "Format: $COPYRIGHT_FORMAT" ] ||
    fail "$file does not start with the Format line of Debian's copyright format 1.0"
  local holder
  holder=$(sed -n 's/^Copyright (c) //p' "$license")
  grep -qxF "Copyright: $holder" "$file" || fail "$file does not name the holder '$holder'"
  # The licence's text is a field's continuation lines: one space in front, "." for a blank.
  local terms
  terms=$(sed -n '/^License: Expat$/,$p' "$file" | tail -n +2 | sed 's/^ //; s/^\.$//')
  [ "$terms" = "$(sed -n '/^Permission is hereby granted/,$p' "$license")" ] ||
    fail "the License: Expat paragraph of $file differs from the terms in $license"
}

# xml_values FILE ELEMENT: the text of every ELEMENT of FILE that sits on one line.
xml_values() {
  sed -n "s|.*<$2[^>]*>\([^<]*\)</$2>.*|\1|p" "$1"
}

# project_version SOURCE: the version that SOURCE/CMakeLists.txt gives the project, the one
# version number that everything else reads.
project_version() {
  sed -n 's/^project([A-Za-z]* VERSION \([0-9][0-9.]*\).*/\1/p' "$1/CMakeLists.txt"
}

# changelog_releases SOURCE: "VERSION DATE" for each release in SOURCE/CHANGELOG.md, newest
# first (its headings read "## VERSION - DATE").
changelog_releases() {
  sed -n 's/^## \([0-9][^ ]*\) - \([0-9-]*\)$/\1 \2/p' "$1/CHANGELOG.md"
}

# check_metainfo PREFIX PROGRAM SOURCE: the program's AppStream metadata is valid, launches the
# installed menu entry and runs the program, shows the README's screenshots of the program, and
# lists the releases of the changelog.
check_metainfo() {
  local prefix="$1" program="$2" source="$3"
  local id="$APPSTREAM_ID_PREFIX$program"
  local file="$prefix/share/metainfo/$id.metainfo.xml"
  local report
  report=$(appstreamcli validate --no-net "$file" 2>&1) || fail "$file is not valid: $report"
  [ "$(xml_values "$file" id)" = "$id" ] || fail "$file does not give the id $id"
  [ "$(xml_values "$file" launchable)" = "$id.desktop" ] ||
    fail "$file does not launch the menu entry $id.desktop"
  [ -f "$prefix/share/applications/$id.desktop" ] || fail "$file launches a menu entry not installed"
  [ "$(xml_values "$file" binary)" = "$program" ] || fail "$file does not provide the program $program"
  [ "$(xml_values "$file" project_license)" = MIT ] || fail "$file does not give the MIT licence"

  local shown expected
  shown=$(xml_values "$file" image | LC_ALL=C sort)
  expected=$(grep -o "(docs/$program-[a-z-]*\.png)" "$source/README.md" | tr -d '()' |
    sed "s|^|$PROJECT_HOME|" | LC_ALL=C sort -u)
  [ -n "$expected" ] || fail "the README shows no screenshot of $program"
  [ "$shown" = "$expected" ] || fail "$file shows the screenshots
$shown
and not the README's
$expected"
  local releases
  releases=$(sed -n 's|.*<release version="\([^"]*\)" date="\([^"]*\)".*|\1 \2|p' "$file")
  [ "$releases" = "$(changelog_releases "$source")" ] ||
    fail "$file lists the releases '$releases', not those of CHANGELOG.md"
  # Each picture's size is given as the picture has it.
  local line url width height
  while read -r line; do
    url=$(sed -n 's|.*>\([^<]*\)</image>.*|\1|p' <<<"$line")
    width=$(sed -n 's|.* width="\([0-9]*\)".*|\1|p' <<<"$line")
    height=$(sed -n 's|.* height="\([0-9]*\)".*|\1|p' <<<"$line")
    [ "$(png_size "$source/${url#"$PROJECT_HOME"}")" = "$width $height" ] ||
      fail "$file gives $url the size '$width x $height', not the picture's"
  done < <(grep '<image' "$file")
}

# check_installed_tree PREFIX SOURCE PROGRAM_DIR [FILE...]: PREFIX holds exactly the expected
# files, with the programs in PROGRAM_DIR, the README's examples from SOURCE/examples and the
# FILEs besides; both programs start from it through their menu entries; the documents match
# the sources in SOURCE.
check_installed_tree() {
  local prefix="$1" source="$2" program_dir="$3"
  shift 3
  require_tools desktop-file-validate appstreamcli gzip timeout od
  [ -d "$prefix" ] || fail "nothing was installed at $prefix"
  local found expected
  found=$(cd "$prefix" && find . -not -type d | sed 's|^\./||' | LC_ALL=C sort)
  local examples
  examples=$(cd "$source/examples" && find . -type f | sed "s|^\./|$DOC_DIR/examples/|")
  [ -n "$examples" ] || fail "$source/examples holds no example"
  expected=$( (expected_files "$program_dir" "$source" && echo "$examples" &&
    for file in "$@"; do echo "$file"; done) | LC_ALL=C sort)
  if [ "$found" != "$expected" ]; then
    local difference hint=""
    difference=$(diff <(echo "$expected") <(echo "$found") | grep '^[<>]' || true)
    grep -q '^< .*\.png$' <<<"$difference" &&
      hint=" (the build renders the PNG icons with rsvg-convert, from librsvg2-bin)"
    fail "the files under $prefix differ from the expected list$hint (< expected, > installed):
$difference"
  fi
  check_copyright "$prefix/$DOC_DIR/copyright" "$source"
  check_compressed "$prefix/$DOC_DIR/changelog.gz" "$source/CHANGELOG.md"
  diff -r "$source/examples" "$prefix/$DOC_DIR/examples" >/dev/null ||
    fail "the examples under $prefix/$DOC_DIR differ from $source/examples"
  local program
  for program in "${PROGRAMS[@]}"; do
    check_compressed "$prefix/share/man/man6/$program.6.gz" \
      <(sed "s/^\(\.TH .*\"puzzletools\)\"/\1 $(project_version "$source")\"/" "$source/man/$program.6")
    check_menu_entry "$prefix" "$program"
    check_metainfo "$prefix" "$program" "$source"
    check_program "$prefix/$program_dir/$program"
  done
}
