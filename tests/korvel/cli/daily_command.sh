#!/bin/bash
# korvel daily: six domino lines and nothing else, which solve --path answers from a pipe;
# today by default; a date that does not exist, or anything else after it, is a usage error.
# Arguments: the korvel program.
set -uo pipefail
korvel=$1
status=0
fail() { echo "FAIL: $*"; status=1; }

lines=$("$korvel" daily --date 2027-01-04) || fail "daily --date 2027-01-04 exited $?"
[[ $(wc -l <<< "$lines") == 6 ]] || fail "not six lines: $lines"
[[ $lines == "1u 4u 6u 2h 1h 4u 5u"* ]] || fail "not the day's dominoes: $lines"
[[ $("$korvel" daily --date=2027-01-04) == "$lines" ]] || fail "--date=D differs from --date D"

# The lines are a puzzle the solver reads from standard input: the best path, proven, over
# exactly these dominoes.
answer=$("$korvel" daily --date 2027-01-04 | "$korvel" solve --path) || fail "solve exited $?"
[[ $(head -6 <<< "$answer") == "$lines" ]] || fail "solve changed the dominoes: $answer"
[[ $(tail -1 <<< "$answer") =~ ^score\ ([0-9]+),\ upper\ bound\ ([0-9]+),\ proven\ optimal$ ]] ||
  fail "not proven: $(tail -1 <<< "$answer")"
best=${BASH_REMATCH[1]:-0}
[[ $(head -12 <<< "$answer" | "$korvel" check) == "score $best" ]] || fail "check disagrees"

# Today in local time unless a date is given: Kiritimati is 14 hours ahead of UTC, so its
# date is most of the day not UTC's.
[[ $(TZ=Pacific/Kiritimati "$korvel" daily) == $(TZ=Pacific/Kiritimati "$korvel" daily \
  --date "$(TZ=Pacific/Kiritimati date +%F)") ]] || fail "the default is not today"
[[ $("$korvel" daily --date 2027-01-05) != "$lines" ]] || fail "two days alike"

for bad in 2027-02-30 2027-02-29 2027-13-01 yesterday "" 2027-1-4 "2027-01-04x"; do
  err=$("$korvel" daily --date "$bad" 2>&1 > /dev/null)
  code=$?
  [[ $code == 2 ]] || fail "--date '$bad' exited $code"
  [[ $err == *"korvel: daily: --date needs a day YYYY-MM-DD that exists"* ]] ||
    fail "--date '$bad' said: $err"
done
"$korvel" daily extra > /dev/null 2>&1
[[ $? == 2 ]] || fail "an operand is not refused"
"$korvel" daily --date > /dev/null 2>&1
[[ $? == 2 ]] || fail "--date without a value is not refused"
[[ $("$korvel" daily --help) == "Usage: korvel daily"* ]] || fail "--help"
"$korvel" daily --date 2027-01-04 > /dev/full 2> /dev/null
[[ $? == 2 ]] || fail "lost output reported as success"
exit $status
