#!/usr/bin/env bash
# The Debian package built by cpack: its control fields, Depends that name the Qt 6 run-time
# libraries, the X11 platform plugin and the fonts (each one satisfied on this machine, where
# the programs were built and run), root-owned files with plain modes, nothing that lintian
# reports, and, unpacked into a scratch root, the same tree as `cmake --install` gives, with
# the programs in /usr/games and lintian's overrides besides.
# Usage: deb_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/installed_tree.sh"

readonly PACKAGE=puzzletools
readonly REQUIRED_DEPENDS=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins
  fonts-liberation2)
# One alternative of a Depends clause: a name, an optional architecture qualifier and an
# optional version relation.
readonly RELATION='^([a-z0-9.+-]+)(:[a-z0-9]+)?( \((<<|<=|=|>=|>>) ([^)]+)\))?$'
readonly MAINTAINER='^[^<]+ <[^@>]+@[^>]+>$'
readonly OVERRIDES=usr/share/lintian/overrides/$PACKAGE
# What the package once lacked; an override may never hide them.
readonly NEVER_OVERRIDDEN=(no-copyright-file no-changelog package-section-games-but-contains-no-game
  no-manual-page)

# installed_satisfies NAME [OP VERSION]: an installed package NAME whose version meets the
# relation.
installed_satisfies() {
  local status version
  while read -r status version; do
    [ "$status" = "ii" ] || continue
    [ $# -eq 1 ] && return 0
    dpkg --compare-versions "$version" "$2" "$3" && return 0
  done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' "$1" 2>/dev/null)
  return 1
}

# check_depends DEPENDS: every package of REQUIRED_DEPENDS is named, no development package
# is, and every clause has an alternative that this machine satisfies.
check_depends() {
  local depends="$1" clause alternative name op version satisfied
  local -a names=()
  while read -r clause; do
    satisfied=0
    while read -r alternative; do
      [[ "$alternative" =~ $RELATION ]] ||
        fail "Depends holds '$alternative', which does not read as a package relation"
      name=${BASH_REMATCH[1]} op=${BASH_REMATCH[4]} version=${BASH_REMATCH[5]}
      names+=("$name")
      [[ "$name" != *-dev ]] || fail "Depends names the development package $name"
      if [ -n "$op" ]; then
        installed_satisfies "$name" "$op" "$version" && satisfied=1
      else
        installed_satisfies "$name" && satisfied=1
      fi
    done < <(tr '|' '\n' <<<"$clause" | sed 's/^ *//; s/ *$//')
    [ "$satisfied" -eq 1 ] || fail "Depends clause '$clause' is not satisfied by this machine"
  done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//')
  for name in "${REQUIRED_DEPENDS[@]}"; do
    [[ " ${names[*]} " == *" $name "* ]] || fail "Depends does not name $name: $depends"
  done
}

# check_entries DEB: every member is owned by root; programs are 0755, other files 0644 and
# folders 0755.
check_entries() {
  local mode owner path
  while read -r mode owner _ _ _ path; do
    [ "$owner" = "root/root" ] || fail "$path is owned by $owner in the package"
    case "$mode:$path" in
      d*) [ "$mode" = "drwxr-xr-x" ] || fail "folder $path has mode $mode" ;;
      -*:./usr/games/*) [ "$mode" = "-rwxr-xr-x" ] || fail "program $path has mode $mode" ;;
      -*) [ "$mode" = "-rw-r--r--" ] || fail "file $path has mode $mode" ;;
      *) fail "$path is neither a plain file nor a folder ($mode)" ;;
    esac
  done < <(dpkg-deb --contents "$1")
}

# check_overrides FILE: every override of lintian's follows a one-line comment that gives its
# reason, and none hides a tag of NEVER_OVERRIDDEN.
check_overrides() {
  local line previous="" tag
  while IFS= read -r line; do
    if [[ -n "$line" && "$line" != \#* ]]; then
      [[ "$previous" == "# "?* ]] || fail "the override '$line' in $1 has no reason above it"
      tag=$(sed 's/^[^ ]*: //; s/ .*//' <<<"$line")
      [[ " ${NEVER_OVERRIDDEN[*]} " != *" $tag "* ]] || fail "$1 overrides $tag"
    fi
    previous="$line"
  done <"$1"
}

# check_lintian DEB WORK: lintian reports no error and no warning on the package, and, asked
# for everything down to its pedantic notes, nothing about hardening or sections that a
# stripped program should not carry.
check_lintian() {
  local report status=0
  report=$(lintian -I --pedantic --fail-on error,warning "$1" 2>"$2/lintian.log") || status=$?
  if [ "$status" -ne 0 ] || grep -q '^[EW]: ' <<<"$report"; then
    fail "lintian reports (status $status): $report $(cat "$2/lintian.log")"
  fi
  ! grep -E 'hardening-|binary-has-unneeded-section' <<<"$report" ||
    fail "lintian finds the programs not hardened or not stripped as Debian builds them"
}

# check_hardening ROOT: each program in the unpacked package is built as Debian's hardening
# flags build it: stack protector, fortified functions, PIE, read-only relocations, bind now.
# Control-flow protection is not asked for: the linker marks a program as protected only when
# every object in it is, and Debian 12's C start-up files are not, so no program built here can be.
check_hardening() {
  local program report
  for program in "${PROGRAMS[@]}"; do
    report=$(hardening-check --nocfprotection "$1/usr/games/$program" 2>&1) ||
      fail "hardening-check fails on $program: $report"
  done
}

main() {
  local source="$1" build="$2" work="$3"
  require_tools cpack dpkg-deb dpkg-shlibdeps lintian hardening-check
  rm -rf "$work"
  mkdir -p "$work"
  cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
  local -a debs
  mapfile -t debs < <(find "$work/out" -maxdepth 1 -name '*.deb')
  [ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} .deb files in $work/out; expected one"
  local deb="${debs[0]}"

  local field
  field=$(dpkg-deb --field "$deb" Package)
  [ "$field" = "$PACKAGE" ] || fail "package name '$field'; expected '$PACKAGE'"
  field=$(dpkg-deb --field "$deb" Architecture)
  [ "$field" = "$(dpkg --print-architecture)" ] || fail "architecture '$field'"
  field=$(dpkg-deb --field "$deb" Version)
  local released
  released=$(changelog_releases "$source" | head -n 1 | cut -d ' ' -f 1)
  [ "$field" = "$released" ] || fail "version '$field'; the newest in CHANGELOG.md is '$released'"
  [ "$field" = "$(project_version "$source")" ] ||
    fail "version '$field'; the project's is '$(project_version "$source")'"
  field=$(dpkg-deb --field "$deb" Maintainer)
  [[ "$field" =~ $MAINTAINER ]] || fail "Maintainer '$field' is not 'Name <address>'"
  field=$(dpkg-deb --field "$deb" Description)
  [ -n "$(head -n 1 <<<"$field")" ] || fail "the package has no one-line description"
  # Markup entities would show as they stand in a package manager.
  ! grep -q '&[a-z]*;' <<<"$field" || fail "the description holds markup entities: $field"
  check_depends "$(dpkg-deb --field "$deb" Depends)"
  check_entries "$deb"

  dpkg-deb --extract "$deb" "$work/root"
  local top
  top=$(cd "$work/root" && find . -mindepth 1 -maxdepth 1 | sort | tr '\n' ' ')
  [ "$top" = "./usr " ] || fail "the package installs outside /usr: $top"
  check_overrides "$work/root/$OVERRIDES"
  check_lintian "$deb" "$work"
  check_hardening "$work/root"
  check_installed_tree "$work/root/usr" "$source" games "${OVERRIDES#usr/}"
  echo "packaging_deb: passed ($deb)"
}

main "$@"
