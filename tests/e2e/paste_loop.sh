# shellcheck shell=bash
# The paste loop shared by the paste end-to-end scripts: a large text held by a selection
# owner (an xclip process) that is ended a few milliseconds after the paste, often while
# the program is still reading it, as when a terminal is closed in the middle of a paste.
# Sourced after window_session.sh, not run.

# The tries go round the three ways of pasting, and for each way the owner ends 0, 10,
# ..., 90 ms after the paste, twice over: 60 tries. A memo that read the clipboard
# unguarded crashed within the first 20 tries of this loop in every run.
readonly PASTE_WAYS=(ctrl+v shift+Insert middle-click)
readonly OWNER_END_STEPS=10 OWNER_END_STEP_MS=10
readonly PASTE_TRIES=$((2 * ${#PASTE_WAYS[@]} * OWNER_END_STEPS))
# How long xclip is given to take the selection before the paste.
readonly OWNER_START_SECONDS=0.05

# write_paste_text FILE: about 1.3 MB, 60,000 lines of a domino row.
write_paste_text() {
  yes "1u 1u 1u 1u 1u 1u 1u" | head -n 60000 >"$1" || true
  [ "$(wc -l <"$1")" -eq 60000 ] || fail "could not write the paste text $1"
}

# paste_once WAY X Y: the box's whole text is replaced by what WAY pastes (the paste keys
# replace the selected text; the middle click pastes the primary selection into the box
# emptied first), so the box never holds more than one copy of the text.
paste_once() {
  case "$1" in
    middle-click)
      timeout "$TOOL_SECONDS" xdotool mousemove $((WINDOW_X + $2)) $((WINDOW_Y + $3)) click 2
      ;;
    *) timeout "$TOOL_SECONDS" xdotool key ctrl+a "$1" ;;
  esac
}

# paste_loop X Y: clicks the client point (X, Y) into the box under test, then runs the
# tries: a selection owner takes the text, the box gets the paste, and the owner ends the
# given time later, often while the program is still reading. Fails as soon as the program
# has ended.
paste_loop() {
  command -v xclip >/dev/null ||
    fail "'xclip' is not installed; the paste tests need it (scripts/setup.sh installs it)"
  local text="$SESSION_DIR/paste.txt"
  write_paste_text "$text"
  click_client "$1" "$2"
  local try way selection delay owner
  for ((try = 0; try < PASTE_TRIES; try++)); do
    way=${PASTE_WAYS[try % ${#PASTE_WAYS[@]}]}
    delay=$(((try / ${#PASTE_WAYS[@]}) % OWNER_END_STEPS * OWNER_END_STEP_MS))
    selection=clipboard
    if [ "$way" = middle-click ]; then
      selection=primary
      timeout "$TOOL_SECONDS" xdotool key ctrl+a Delete || fail "xdotool could not empty the box"
    fi
    xclip -quiet -selection "$selection" -i <"$text" >/dev/null 2>&1 &
    owner=$!
    sleep "$OWNER_START_SECONDS"
    paste_once "$way" "$1" "$2" || fail "xdotool could not paste by $way (try $((try + 1)))"
    sleep "$(printf '0.%03d' "$delay")"
    kill "$owner" 2>/dev/null || true
    wait "$owner" 2>/dev/null || true
    program_running ||
      fail "the program ended in paste try $((try + 1)) of $PASTE_TRIES ($way, the owner ended $delay ms after it)"
  done
}
