# shellcheck shell=bash
# Shared steps of the end-to-end scripts: a private virtual display, the program under test
# on it, clicks at places of its client area, and screenshots read through screen_probe.
# Sourced, not run. Every wait is bounded, and every exit path stops what was started here.

# Upper bounds, in seconds. Together they stay well inside the test's own time limit, so a
# stuck step ends the script with its reason instead of being killed without one.
readonly DISPLAY_START_SECONDS=10
readonly WINDOW_MAP_SECONDS=20
readonly SCREEN_SETTLE_SECONDS=10
readonly TOOL_SECONDS=10
readonly ANSWER_SECONDS=5
# Even if this script is killed outright, the display and the program end on their own.
readonly LIFETIME_SECONDS=110

SESSION_DIR=""
DISPLAY_PID=""
PROGRAM_PID=""
PROGRAM_LOG=""
PROBE=""
WINDOW_ID=""
WINDOW_X=0
WINDOW_Y=0
WINDOW_WIDTH=0
WINDOW_HEIGHT=0

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$PROGRAM_LOG" ] && [ -s "$PROGRAM_LOG" ]; then
    echo "--- program output ($PROGRAM_LOG) ---" >&2
    tail -n 20 "$PROGRAM_LOG" >&2
  fi
  exit 1
}

stop_session() {
  local pid
  for pid in "$PROGRAM_PID" "$DISPLAY_PID"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  PROGRAM_PID=""
  DISPLAY_PID=""
}

# begin_session WORK_DIR PROBE: checks the tools, makes WORK_DIR for screenshots and logs,
# and arranges the clean-up for every way out of the script.
begin_session() {
  SESSION_DIR="$1"
  PROBE="$2"
  trap stop_session EXIT
  trap 'exit 1' INT TERM HUP
  local tool
  for tool in Xvfb xdotool import timeout; do
    command -v "$tool" >/dev/null ||
      fail "'$tool' is not installed; the end-to-end tests need the packages xvfb xauth xdotool imagemagick (scripts/setup.sh installs them)"
  done
  [ -x "$PROBE" ] || fail "screen probe '$PROBE' is not an executable"
  mkdir -p "$SESSION_DIR" || fail "cannot make the work folder $SESSION_DIR"
  rm -f "$SESSION_DIR"/*.ppm "$SESSION_DIR"/*.log "$SESSION_DIR/display"
}

# start_display: starts Xvfb on a display number it picks itself, so tests running side by
# side never collide, and points DISPLAY at it.
start_display() {
  local number_file="$SESSION_DIR/display"
  : >"$number_file"
  timeout "$LIFETIME_SECONDS" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$number_file" >"$SESSION_DIR/xvfb.log" 2>&1 &
  DISPLAY_PID=$!
  local deadline=$((SECONDS + DISPLAY_START_SECONDS))
  # Xvfb writes the number once it accepts clients.
  until [ -s "$number_file" ] && grep -q '^[0-9]\+$' "$number_file"; do
    kill -0 "$DISPLAY_PID" 2>/dev/null ||
      fail "Xvfb ended before it was ready: $(tail -n 5 "$SESSION_DIR/xvfb.log")"
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "Xvfb did not report a display within $DISPLAY_START_SECONDS s"
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$number_file")"
  export DISPLAY
}

# on_private_session_bus SCRIPT ARGUMENTS...: runs the calling script again inside a session
# bus of its own, which ends with it, unless it already runs in one; the caller goes on only
# inside. dbus-run-session comes with the dbus packages that dbus-x11 brings.
on_private_session_bus() {
  [ -n "${E2E_PRIVATE_SESSION_BUS:-}" ] && return 0
  command -v dbus-run-session >/dev/null ||
    fail "'dbus-run-session' is not installed; the accessibility tests need the packages at-spi2-core python3-pyatspi dbus-x11 (scripts/setup.sh installs them)"
  E2E_PRIVATE_SESSION_BUS=1 exec dbus-run-session -- bash "$@"
}

# start_accessibility_bus: the desktop's accessibility bus on the private session bus. As on a
# desktop, the session bus starts at-spi2-core's launcher from the package's service file when
# first asked for the bus's address, with this session's display and runtime folder; it ends
# with the session bus. Programs started after this speak on it.
start_accessibility_bus() {
  [ -x /usr/libexec/at-spi-bus-launcher ] ||
    fail "the accessibility bus launcher is missing; the accessibility tests need the package at-spi2-core"
  XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
  export XDG_RUNTIME_DIR
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR ||
    fail "cannot hand the display to the session bus"
  timeout "$DISPLAY_START_SECONDS" dbus-send --session --print-reply --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress >"$SESSION_DIR/accessibility-bus.log" 2>&1 ||
    fail "the accessibility bus did not start: $(tail -n 5 "$SESSION_DIR/accessibility-bus.log")"
  # Qt speaks on the bus only when asked to, or when it knows a screen reader runs.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# begin_accessibility_session WORK_DIR PROBE PROGRAM TITLE_PATTERN: begin_session, then the
# display, the accessibility bus and the program on both, up to its mapped window.
begin_accessibility_session() {
  begin_session "$1" "$2"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    fail "Python's pyatspi is missing; the accessibility tests need the package python3-pyatspi"
  rm -f "$SESSION_DIR"/*.txt
  start_display
  start_accessibility_bus
  start_program "$3"
  wait_for_window "$4"
}

# read_bus WHAT COMMAND...: the answer of atspi_probe.py about the program named ATSPI_APP,
# also kept as WORK_DIR/WHAT.txt.
read_bus() {
  local what="$1"
  shift
  timeout "$TOOL_SECONDS" /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py" \
    "$ATSPI_APP" "$@" >"$SESSION_DIR/$what.txt" 2>>"$SESSION_DIR/atspi-probe.log" ||
    fail "reading $what through the accessibility bus failed: $(tail -n 3 "$SESSION_DIR/atspi-probe.log")"
  cat "$SESSION_DIR/$what.txt"
}

# expect_bus WHAT EXPECTED COMMAND...: the probe's answer is EXPECTED, line for line.
expect_bus() {
  local what="$1" expected="$2" answer
  shift 2
  answer=$(read_bus "$what" "$@") || exit 1
  [ "$answer" = "$expected" ] ||
    fail "$what through the accessibility bus:"$'\n'"$answer"$'\n'"expected:"$'\n'"$expected"
}

# expect_bus_soon WHAT EXPECTED COMMAND...: the same for an answer that a press changes. A
# button's Press action clicks it the way a mouse would, pressed now and released a moment
# later, so the click lands after the action has returned; ask again until the answer comes
# or ANSWER_SECONDS have passed.
expect_bus_soon() {
  local what="$1" expected="$2" answer deadline=$((SECONDS + ANSWER_SECONDS))
  shift 2
  while :; do
    answer=$(read_bus "$what" "$@") || exit 1
    [ "$answer" = "$expected" ] && return 0
    [ "$SECONDS" -ge "$deadline" ] &&
      fail "$what through the accessibility bus:"$'\n'"$answer"$'\n'"expected:"$'\n'"$expected"
    sleep 0.1
  done
}

# start_program BINARY: runs the program on the session's display.
start_program() {
  [ -x "$1" ] || fail "program '$1' is not an executable"
  PROGRAM_LOG="$SESSION_DIR/program.log"
  local runtime_dir="$SESSION_DIR/runtime"
  mkdir -p "$runtime_dir" && chmod 700 "$runtime_dir"
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime_dir" \
    timeout "$LIFETIME_SECONDS" "$1" >"$PROGRAM_LOG" 2>&1 &
  PROGRAM_PID=$!
}

program_running() {
  kill -0 "$PROGRAM_PID" 2>/dev/null
}

# end_session NAME: a program that has died since its last screenshot fails the test too.
end_session() {
  program_running || fail "the program ended on its own before the end of the test"
  stop_session
  echo "$1: passed (screenshots in $SESSION_DIR)"
}

# wait_for_window TITLE_PATTERN: waits until a visible window whose title matches the
# pattern is mapped, then reads its place and size. There is no window manager, so the
# window's place is the place of its client area.
wait_for_window() {
  local ids
  ids=$(timeout "$WINDOW_MAP_SECONDS" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null) ||
    {
      program_running || fail "the program ended before its window '$1' appeared"
      fail "no window titled '$1' was mapped within $WINDOW_MAP_SECONDS s"
    }
  WINDOW_ID=$(head -n 1 <<<"$ids")
  local geometry
  geometry=$(timeout "$TOOL_SECONDS" xdotool getwindowgeometry --shell "$WINDOW_ID") ||
    fail "cannot read the geometry of window $WINDOW_ID"
  WINDOW_X=$(sed -n 's/^X=//p' <<<"$geometry")
  WINDOW_Y=$(sed -n 's/^Y=//p' <<<"$geometry")
  WINDOW_WIDTH=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  WINDOW_HEIGHT=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}

# expect_window_geometry X Y WIDTH HEIGHT
expect_window_geometry() {
  [ "$WINDOW_X $WINDOW_Y $WINDOW_WIDTH $WINDOW_HEIGHT" = "$1 $2 $3 $4" ] ||
    fail "window at ($WINDOW_X, $WINDOW_Y) with client area $WINDOW_WIDTH x $WINDOW_HEIGHT; expected ($1, $2) and $3 x $4"
}

# click_client X Y: a left click at a place of the window's client area.
click_client() {
  program_running || fail "the program ended before the click at client ($1, $2)"
  # No --sync: it waits for a pointer motion that never comes when the pointer is already
  # there. The server handles the warp before the click, since both come on one connection.
  timeout "$TOOL_SECONDS" xdotool mousemove $((WINDOW_X + $1)) $((WINDOW_Y + $2)) click 1 ||
    fail "xdotool could not click at client ($1, $2)"
}

# take_screenshot NAME: writes the whole screen to WORK_DIR/NAME.ppm and prints that path.
take_screenshot() {
  local shot="$SESSION_DIR/$1.ppm"
  timeout "$TOOL_SECONDS" import -window root -depth 8 "$shot" 2>>"$SESSION_DIR/import.log" ||
    fail "could not take screenshot $shot: $(tail -n 3 "$SESSION_DIR/import.log")"
  echo "$shot"
}

# probe SHOT: answers the screen_probe commands on standard input for SHOT, with places
# given in the window's client area.
probe() {
  { echo "origin $WINDOW_X $WINDOW_Y" && cat; } | "$PROBE" "$1" ||
    fail "screen_probe could not read $1"
}

# What the next screen must show: for each screen_probe command, its answer and a label
# that names the place in the failure message.
EXPECT_QUERIES=()
EXPECT_ANSWERS=()
EXPECT_LABELS=()
SCREEN_FAULTS=()

clear_expectations() {
  EXPECT_QUERIES=()
  EXPECT_ANSWERS=()
  EXPECT_LABELS=()
}

# expect COMMAND ANSWER LABEL
expect() {
  EXPECT_QUERIES+=("$1")
  EXPECT_ANSWERS+=("$2")
  EXPECT_LABELS+=("$3")
}

# expect_edit_box NAME LEFT TOP WIDTH HEIGHT COLOUR GLYPHS: the box's colour, read near its
# right end, and its text as screen_probe's glyphs reads it inside the box's frame.
expect_edit_box() {
  local name="$1" left="$2" top="$3" width="$4" height="$5"
  expect "pixel $((left + width - 8)) $((top + height / 2))" "$6" "$name colour"
  expect "glyphs $((left + 3)) $((top + 3)) $((width - 6)) $((height - 6))" "$7" \
    "$name text as glyph count and holes per glyph"
}

# screen_matches SHOT: true when SHOT shows every expectation; the ones it misses are left
# in SCREEN_FAULTS.
screen_matches() {
  local answer_text answers i
  answer_text=$(printf '%s\n' "${EXPECT_QUERIES[@]}" | probe "$1") || exit 1
  mapfile -t answers <<<"$answer_text"
  [ "${#answers[@]}" -eq "${#EXPECT_QUERIES[@]}" ] ||
    fail "screen_probe gave ${#answers[@]} answers for ${#EXPECT_QUERIES[@]} questions on $1"
  SCREEN_FAULTS=()
  for i in "${!EXPECT_QUERIES[@]}"; do
    [ "${answers[i]}" = "${EXPECT_ANSWERS[i]}" ] ||
      SCREEN_FAULTS+=("${EXPECT_LABELS[i]}: '${answers[i]}', expected '${EXPECT_ANSWERS[i]}'")
  done
  [ ${#SCREEN_FAULTS[@]} -eq 0 ]
}

# wait_for_screen NAME WHAT: takes screenshots NAME.ppm until one shows every expectation;
# after SCREEN_SETTLE_SECONDS fails with WHAT and what the last screenshot got wrong. The
# program paints once its handler has returned, so the first screenshot after a click can
# still show the window half painted.
wait_for_screen() {
  local name="$1" what="$2" shot
  local deadline=$((SECONDS + SCREEN_SETTLE_SECONDS))
  while :; do
    program_running || fail "the program ended while waiting for: $what"
    shot=$(take_screenshot "$name") || exit 1
    screen_matches "$shot" && return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      printf '  %s\n' "${SCREEN_FAULTS[@]:0:25}" >&2
      fail "$what: ${#SCREEN_FAULTS[@]} of ${#EXPECT_QUERIES[@]} checks differ after $SCREEN_SETTLE_SECONDS s (screenshot $shot)"
    fi
    sleep 0.2
  done
}
