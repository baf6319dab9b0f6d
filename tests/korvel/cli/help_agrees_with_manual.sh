#!/bin/bash
# korvel --help and the manual page korvel(6) name the same commands and options, the
# completion offers them all, and the manual page is installed where man looks for it.
# Arguments: the korvel program, the source folder, a scratch folder for an installation.
set -euo pipefail
korvel=$1 source=$2 scratch=$3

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
rm -rf "$scratch"
cmake --install "$(dirname "$(dirname "$korvel")")" --prefix "$scratch" > /dev/null
for file in share/man/man6/korvel.6 share/bash-completion/completions/korvel; do
  [[ -f $scratch/$file ]] || { echo "not installed: $file"; status=1; }
done
exit $status
