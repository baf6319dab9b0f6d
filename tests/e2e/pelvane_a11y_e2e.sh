#!/usr/bin/env bash
# The triangle window read through the desktop's accessibility bus, as a screen reader reads
# it: a frame with the board as a picture named "Board", the boxes named and the step buttons
# described; each press of ">>", "Clear" or ">" (through the bus) is announced as a new
# description of the board that tells its colours row by row, the cells that count and the
# falling piece.
# Usage: pelvane_a11y_e2e.sh PELVANE SCREEN_PROBE WORK_DIR
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
on_private_session_bus "$0" "$@"

readonly ATSPI_APP=pelvane

readonly EVENT=object:property-change:accessible-description
# How long a press waits to be heard; well inside the probe's own time limit.
readonly HEAR_SECONDS=5
readonly PLAYED="Row 1: yellow. Row 2: red, blue, green. Row 3: yellow, green, blue, yellow, red. \
Row 4: yellow, green, red, blue, green, blue, red. \
Row 5: yellow, green, yellow, green, blue, yellow, red, blue, red. \
Row 6: yellow, green, yellow, green, red, blue, green, blue, red, blue, red. \
5 cells count: row 2 cell 2, row 3 cell 2, row 3 cell 4, row 5 cell 4, row 5 cell 6."
readonly FIRST_MOVE="Row 1: red. Row 2: empty, empty, empty. Row 3: empty, empty, empty, empty, empty. \
Row 4: empty, empty, empty, empty, empty, empty, empty. \
Row 5: empty, empty, empty, empty, empty, empty, empty, empty, empty. \
Row 6: empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty. \
Falling: red piece at row 1 cell 1."

main() {
  begin_accessibility_session "$3" "$2" "$1" '^9\. Quindle$'
  expect_bus frame "frame: 9. Quindle" wait "$WINDOW_MAP_SECONDS"

  expect_bus names "$(printf '%s\n' 'frame: 9. Quindle' 'image: Board' 'text: Sequence' \
    'push button: >' 'text: Score' 'push button: >>' 'push button: Clear')" names
  expect_bus step-description "one move" description "push button" ">"
  expect_bus play-description "play the first 36 positions" description "push button" ">>"
  expect_bus empty-board "Empty board." description image Board
  read_bus tree-before-play tree >/dev/null

  # Each press is announced with the board's new description.
  expect_bus hear-play "image Board: $PLAYED" press-and-hear ">>" "$EVENT" "$HEAR_SECONDS"
  expect_bus score "5" text text Score
  read_bus tree-after-play tree >/dev/null
  expect_bus hear-clear "image Board: Empty board." press-and-hear Clear "$EVENT" "$HEAR_SECONDS"
  expect_bus hear-step "image Board: $FIRST_MOVE" press-and-hear ">" "$EVENT" "$HEAR_SECONDS"
  end_session pelvane_a11y_e2e
}

main "$@"
