#!/bin/bash
# Every --help of a program fits a terminal of 80 columns: the program's own and that of each
# command its help lists under "Commands:", so a new command is held to it as soon as it is
# listed, and in every language the programs speak. Arguments: the program.
set -euo pipefail
program=$1
name=$(basename "$program")

# too_wide LABEL: reads a help text, prints each line over 80 columns (with its width) and
# fails when there is one or when the text is empty. Columns are characters (an umlaut is
# one), as bash counts them in a UTF-8 locale.
too_wide() {
  local LC_ALL=C.UTF-8 line lines=0 wide=0
  while IFS= read -r line; do
    lines=$((lines + 1))
    if [ ${#line} -gt 80 ]; then
      echo "$1: ${#line} columns: $line"
      wide=1
    fi
  done
  [ $lines -gt 0 ] || { echo "$1: no help printed"; return 1; }
  return $wide
}

status=0
# The commands, from the English help: the first word of each indented line of its
# "Commands:" section.
overview=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 "$program" --help)
mapfile -t commands < <(awk '/^Commands:/ { inside = 1; next }
                             inside && /^$/ { inside = 0 }
                             inside && /^  [a-z]/ { print $1 }' <<<"$overview")
if [ ${#commands[@]} -eq 0 ]; then
  echo "$name --help lists no commands"
  status=1
fi
# Every language the programs speak, where the machine has its locale; a translation is held
# to the same width.
languages=(C.UTF-8)
for language in de_DE.UTF-8 fr_FR.UTF-8; do
  locale -a | grep -qix "${language%.UTF-8}.utf8" && languages+=("$language")
done
for language in "${languages[@]}"; do
  run() { env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$language" "$program" "$@"; }
  run --help | too_wide "$name --help ($language)" || status=1
  for command in "${commands[@]}"; do
    run "$command" --help | too_wide "$name $command --help ($language)" || status=1
  done
done
echo "checked: $name ${commands[*]} in ${languages[*]}"
exit $status
