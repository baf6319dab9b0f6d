#!/usr/bin/env bash
# The domino window run for real: it opens at its place showing a score of 0 and closed,
# empty cells; one click of "Calc" on the example puzzle outlines the dominoes down each
# column, marks no cell red and shows the score 800.
# Usage: korvel_e2e.sh KORVEL SCREEN_PROBE WORK_DIR
set -euo pipefail
source "$(dirname "$0")/window_session.sh"

readonly BOARD_BACKGROUND="213 202 162"
readonly SCORE_BOX_COLOUR="235 156 10"
readonly BLACK="0 0 0"
readonly PURE_RED="255 0 0"
# Client places and sizes of the controls that are read or clicked.
readonly GRID_LEFT=24 GRID_WIDTH=265 GRID_HEIGHT=225
readonly GRID_TOPS=(48 320) # StringGrid1, StringGrid2
readonly CALC_LEFT=648 CALC_TOP=320 CALC_SIZE=89
readonly SCORE_LEFT=648 SCORE_TOP=424 SCORE_WIDTH=145 SCORE_HEIGHT=32
# Cells are 36 pixels square with a 1-pixel grid line after each, starting inside the
# grid's 2-pixel border.
readonly CELL_PITCH=37 GRID_BORDER=2 ROWS=6 COLUMNS=7

# expect_score GLYPHS: the score box in its colour, its text read as glyphs with their
# holes ("0" is "1 1": one glyph with one hole).
expect_score() {
  expect_edit_box Edit1 "$SCORE_LEFT" "$SCORE_TOP" "$SCORE_WIDTH" "$SCORE_HEIGHT" \
    "$SCORE_BOX_COLOUR" "$1"
}

# expect_board TOP_CLOSED_ROWS BOTTOM_CLOSED_ROWS: in both grids no pixel is pure red, and
# every cell has its background inside, its left and right sides closed, and its top and
# bottom sides closed exactly in the rows listed (1-based).
expect_board() {
  local grid grid_top row col left top cell top_side bottom_side
  for grid in 1 2; do
    grid_top=${GRID_TOPS[grid - 1]}
    expect "count $GRID_LEFT $grid_top $GRID_WIDTH $GRID_HEIGHT $PURE_RED" 0 \
      "pure red pixels in StringGrid$grid"
    for ((row = 1; row <= ROWS; row++)); do
      for ((col = 1; col <= COLUMNS; col++)); do
        left=$((GRID_LEFT + GRID_BORDER + (col - 1) * CELL_PITCH))
        top=$((grid_top + GRID_BORDER + (row - 1) * CELL_PITCH))
        cell="StringGrid$grid cell (row $row, column $col) at client ($left, $top)"
        # Below the text and clear of the strokes.
        expect "pixel $((left + 18)) $((top + 30))" "$BOARD_BACKGROUND" "$cell: inside"
        # The 2-pixel strokes given at L+2 and T+2 cover the cell's second and third pixels,
        # those given at L+35 and T+35 its last two.
        expect "pixel $((left + 2)) $((top + 30))" "$BLACK" "$cell: left side"
        expect "pixel $((left + 35)) $((top + 30))" "$BLACK" "$cell: right side"
        top_side=$BOARD_BACKGROUND bottom_side=$BOARD_BACKGROUND
        [[ " $1 " == *" $row "* ]] && top_side=$BLACK
        [[ " $2 " == *" $row "* ]] && bottom_side=$BLACK
        expect "pixel $((left + 28)) $((top + 2))" "$top_side" "$cell: top side"
        expect "pixel $((left + 28)) $((top + 35))" "$bottom_side" "$cell: bottom side"
      done
    done
  done
}

main() {
  begin_session "$3" "$2"
  start_display
  start_program "$1"
  wait_for_window '^7\. Stravo  v1\.0$'
  expect_window_geometry 200 126 953 569

  # Before any Calc no cell belongs to a domino, so every cell is closed on all sides.
  clear_expectations
  expect_score "1 1"
  expect_board "1 2 3 4 5 6" "1 2 3 4 5 6"
  wait_for_screen before_calc "the window before Calc"

  click_client $((CALC_LEFT + CALC_SIZE / 2)) $((CALC_TOP + CALC_SIZE / 2))

  # "800": three glyphs, the 8 with two holes and each 0 with one. Every domino of the
  # example lies down: rows 1 and 2, 3 and 4, 5 and 6 pair up, the upper cell open at the
  # bottom and the lower one at the top.
  clear_expectations
  expect_score "3 2 1 1"
  expect_board "1 3 5" "2 4 6"
  wait_for_screen after_calc "the window after Calc on the example puzzle"
  end_session korvel_e2e
}

main "$@"
