#!/usr/bin/env bash
# The domino window read through the desktop's accessibility bus, as a screen reader reads it:
# a frame whose boxes have names, three tables named by their labels; after "Calc" (pressed
# through the bus) the tables hold the example's pips, path and value order, and after a
# path fault the red cell says it is at fault and why.
# Usage: korvel_a11y_e2e.sh KORVEL SCREEN_PROBE WORK_DIR
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
on_private_session_bus "$0" "$@"

readonly ATSPI_APP=korvel

main() {
  begin_accessibility_session "$3" "$2" "$1" '^7\. Stravo  v1\.0$'
  expect_bus frame "frame: 7. Stravo  v1.0" wait "$WINDOW_MAP_SECONDS"

  expect_bus names "$(printf '%s\n' 'frame: 7. Stravo  v1.0' 'text: Solution' 'push button: Calc' \
    'text: Score' 'table: Dominoes' 'table: Jump' 'table: Value order')" names
  # Each grid is named by the label above it, which has the same words.
  local grid
  for grid in "Dominoes" "Jump" "Value order"; do
    expect_bus "labelled-by-$grid" "$grid" labelled-by table "$grid"
  done

  read_bus tree-before-calc tree >/dev/null
  read_bus press-calc press Calc >/dev/null
  expect_bus_soon score "800" text text Score
  expect_bus dominoes "$(printf '%s\n' '1 1 1 1 1 1 2' '1 2 3 4 5 6 2' '2 2 2 2 3 3 3' \
    '3 4 5 6 3 4 5' '3 4 4 4 5 5 6' '6 4 5 6 5 6 6')" table Dominoes
  expect_bus jump "$(printf '%s\n' '. 6 . . 13 16 21' '. . . 5 20 11 14' '. . 7 12 15 4 17' \
    '. . . 19 8 1 10' '. . . . 3 18 .' '. . . . . 9 2')" table Jump
  expect_bus value-order "$(printf '%s\n' '4 6 5 3 4 1 2' '3 6 5 6 2 1 2' '3 1 3 5 6 5 2' \
    '. . . . . . .' '. . . . . . .' '. . . . . . .')" table "Value order"
  expect_bus no-faults "" faults Jump
  read_bus tree-after-calc tree >/dev/null

  # The 3 of line 11 and the 2 of line 12 swapped, typed through the bus.
  local puzzle
  puzzle=$(printf '%s\n' "1u 1u 1u 1u 1u 1u 2u" "1u 2u 3u 4u 5u 6u 2u" "2u 2u 2u 2u 3u 3u 3u" \
    "3u 4u 5u 6u 3u 4u 5u" "3u 4u 4u 4u 5u 5u 6u" "6u 4u 5u 6u 5u 6u 6u" "0,6,0,0,13,16,21" \
    "0,0,0,5,20,11,14" "0,0,7,12,15,4,17" "0,0,0,19,8,1,10" "0,0,0,0,2,18,0" "0,0,0,0,0,9,3")
  read_bus set-text set-text text Solution "$puzzle"$'\n' >/dev/null
  # Calc tells the screen reader which cells it changed: the first is the red one.
  expect_bus hear-fault \
    "table cell 2, at fault: row 5, column 5: 2 is not a knight's move from 1 at row 4, column 6" \
    press-and-hear Calc object:property-change:accessible-name 5
  expect_bus fault-score "0" text text Score
  expect_bus faults "row 5 column 5: 2, at fault | row 5, column 5: 2 is not a knight's move from 1 at row 4, column 6" \
    faults Jump
  end_session korvel_a11y_e2e
}

main "$@"
