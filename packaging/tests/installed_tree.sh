# shellcheck shell=bash
# What an installation of the two programs must hold, wherever it went: the exact list of
# files, programs that start, and menu entries whose program and icon are found in the same
# tree. Sourced by the installation tests, not run.

readonly PROGRAMS=(korvel pelvane)
readonly ICON_PIXEL_SIZES=(16 24 32 48 64 128 256)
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

expected_files() {
  local program size
  for program in "${PROGRAMS[@]}"; do
    echo "bin/$program"
    echo "share/applications/$program.desktop"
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

# check_program PREFIX PROGRAM: the program starts and is still running a moment later. It
# runs on Qt's offscreen platform, so no display is needed.
check_program() {
  local binary="$1/bin/$2" status=0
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
  local entry="$prefix/share/applications/$program.desktop"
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

# check_installed_tree PREFIX: PREFIX holds exactly the expected files, and both programs
# start from it through their menu entries.
check_installed_tree() {
  local prefix="$1"
  require_tools desktop-file-validate timeout od
  [ -d "$prefix" ] || fail "nothing was installed at $prefix"
  local found expected
  found=$(cd "$prefix" && find . -not -type d | sed 's|^\./||' | LC_ALL=C sort)
  expected=$(expected_files | LC_ALL=C sort)
  if [ "$found" != "$expected" ]; then
    local difference hint=""
    difference=$(diff <(echo "$expected") <(echo "$found") | grep '^[<>]' || true)
    grep -q '^< .*\.png$' <<<"$difference" &&
      hint=" (the build renders the PNG icons with rsvg-convert, from librsvg2-bin)"
    fail "the files under $prefix differ from the expected list$hint (< expected, > installed):
$difference"
  fi
  local program
  for program in "${PROGRAMS[@]}"; do
    check_menu_entry "$prefix" "$program"
    check_program "$prefix" "$program"
  done
}
