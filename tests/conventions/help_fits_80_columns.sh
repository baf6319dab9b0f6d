#!/bin/bash
# Every --help of a program fits a terminal of 80 columns: the program's own and that of each
# command its help lists under "Commands:", so a new command is held to it as soon as it is
# listed. Arguments: the program.
set -euo pipefail
program=$1
name=$(basename "$program")

# too_wide LABEL: reads a help text, prints each line over 80 columns (with its width) and
# fails when there is one or when the text is empty.
too_wide() {
  LC_ALL=C.UTF-8 awk -v label="$1" '
    { if (length($0) > 80) { printf "%s: %d columns: %s\n", label, length($0), $0; wide = 1 } }
    END { if (NR == 0) { print label ": no help printed"; exit 1 } exit wide }'
}

status=0
overview=$("$program" --help)
too_wide "$name --help" <<<"$overview" || status=1
# The commands: the first word of each indented line of the "Commands:" section.
mapfile -t commands < <(awk '/^Commands:/ { inside = 1; next }
                             inside && /^$/ { inside = 0 }
                             inside && /^  [a-z]/ { print $1 }' <<<"$overview")
if [ ${#commands[@]} -eq 0 ]; then
  echo "$name --help lists no commands"
  status=1
fi
for command in "${commands[@]}"; do
  "$program" "$command" --help | too_wide "$name $command --help" || status=1
done
echo "checked: $name ${commands[*]}"
exit $status
