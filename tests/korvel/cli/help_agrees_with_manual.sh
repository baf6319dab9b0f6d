#!/bin/bash
# korvel --help and the manual page korvel(6) name the same commands and options, the
# completion offers them all, and the page has no mistake that groff sees.
# Arguments: the korvel program, the source folder.
set -euo pipefail
korvel=$1 source=$2

words() { grep -oE -- '(--[a-z]+(-[a-z]+)*|\bcheck\b)' | sort -u; }
help=$("$korvel" --help | words)
# The page's own markup escapes each hyphen; unescape before picking the words.
manual=$(sed 's/\\-/-/g' "$source/man/korvel.6" | words)
completion=$(words < "$source/completion/korvel")
status=0
if [[ $help != "$manual" ]]; then
  echo "--help and korvel.6 differ:"; diff <(echo "$help") <(echo "$manual") || true; status=1
fi
if [[ $help != "$completion" ]]; then
  echo "--help and the completion differ:"; diff <(echo "$help") <(echo "$completion") || true
  status=1
fi
if command -v groff > /dev/null; then
  warnings=$(groff -man -ww -z "$source/man/korvel.6" 2>&1)
  [[ -z $warnings ]] || { echo "groff: $warnings"; status=1; }
fi
exit $status
