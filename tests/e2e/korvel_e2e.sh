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

# The text area of the score box, inside its frame.
score_text_query() {
  echo "glyphs $((SCORE_LEFT + 3)) $((SCORE_TOP + 3)) $((SCORE_WIDTH - 6)) $((SCORE_HEIGHT - 6))"
}

# The score as glyphs and holes: "0" is one glyph with one hole; "800" is three glyphs, the
# first with two holes and the others with one.
readonly SCORE_ZERO="1 1"
readonly SCORE_800="3 2 1 1"

score_reads() { # SHOT EXPECTED
  local answer
  answer=$(score_text_query | probe "$1") || exit 1
  [ "$answer" = "$2" ]
}
score_is_zero() { score_reads "$1" "$SCORE_ZERO"; }
score_is_not_zero() { ! score_reads "$1" "$SCORE_ZERO"; }

# check_board SHOT PHASE TOP_CLOSED_ROWS BOTTOM_CLOSED_ROWS: in both grids, every cell has its
# background inside, its left and right sides closed, and its top and bottom sides closed
# exactly in the rows listed (1-based); no pixel of either grid is pure red.
check_board() {
  local shot="$1" phase="$2" top_rows="$3" bottom_rows="$4"
  local queries="" expected=() labels=()
  local grid grid_top row col left top
  for grid in 1 2; do
    grid_top=${GRID_TOPS[grid - 1]}
    queries+="count $GRID_LEFT $grid_top $GRID_WIDTH $GRID_HEIGHT $PURE_RED"$'\n'
    expected+=("0")
    labels+=("pure red pixels in StringGrid$grid")
    for ((row = 1; row <= ROWS; row++)); do
      for ((col = 1; col <= COLUMNS; col++)); do
        left=$((GRID_LEFT + GRID_BORDER + (col - 1) * CELL_PITCH))
        top=$((grid_top + GRID_BORDER + (row - 1) * CELL_PITCH))
        local cell="StringGrid$grid cell (row $row, column $col) at client ($left, $top)"
        # Below the text, clear of the strokes.
        queries+="pixel $((left + 18)) $((top + 30))"$'\n'
        expected+=("$BOARD_BACKGROUND")
        labels+=("$cell: inside")
        # The 2-pixel strokes of the sides at L+2 and T+2 cover the second and third
        # pixels; those at L+35 and T+35 the last two.
        queries+="pixel $((left + 2)) $((top + 30))"$'\n'
        expected+=("$BLACK")
        labels+=("$cell: left side")
        queries+="pixel $((left + 35)) $((top + 30))"$'\n'
        expected+=("$BLACK")
        labels+=("$cell: right side")
        queries+="pixel $((left + 28)) $((top + 2))"$'\n'
        labels+=("$cell: top side")
        if [[ " $top_rows " == *" $row "* ]]; then expected+=("$BLACK"); else expected+=("$BOARD_BACKGROUND"); fi
        queries+="pixel $((left + 28)) $((top + 35))"$'\n'
        labels+=("$cell: bottom side")
        if [[ " $bottom_rows " == *" $row "* ]]; then expected+=("$BLACK"); else expected+=("$BOARD_BACKGROUND"); fi
      done
    done
  done
  local answer_text answers
  answer_text=$(probe "$shot" <<<"$queries") || exit 1
  mapfile -t answers <<<"$answer_text"
  [ "${#answers[@]}" -eq "${#expected[@]}" ] ||
    fail "$phase: screen_probe gave ${#answers[@]} answers for ${#expected[@]} questions on $shot"
  local i faults=()
  for i in "${!expected[@]}"; do
    [ "${answers[i]}" = "${expected[i]}" ] ||
      faults+=("  ${labels[i]}: ${answers[i]}, expected ${expected[i]}")
  done
  if [ ${#faults[@]} -gt 0 ]; then
    printf '%s\n' "${faults[@]:0:20}" >&2
    fail "$phase: ${#faults[@]} board pixels differ (screenshot $shot)"
  fi
}

main() {
  begin_session "$3" "$2"
  start_display
  start_program "$1"
  wait_for_window '^7\. Stravo  v1\.0$'
  expect_window_geometry 200 126 953 569

  wait_for_screen before_calc "the score box shows 0 before Calc" score_is_zero
  local shot="$SESSION_DIR/before_calc.ppm" colour
  colour=$(probe "$shot" <<<"pixel $((SCORE_LEFT + SCORE_WIDTH - 8)) $((SCORE_TOP + SCORE_HEIGHT / 2))") || exit 1
  [ "$colour" = "$SCORE_BOX_COLOUR" ] ||
    fail "score box colour is $colour, expected $SCORE_BOX_COLOUR (screenshot $shot)"
  # Before any Calc no cell belongs to a domino, so every cell is closed on all sides.
  check_board "$shot" "before Calc" "1 2 3 4 5 6" "1 2 3 4 5 6"

  click_client $((CALC_LEFT + CALC_SIZE / 2)) $((CALC_TOP + CALC_SIZE / 2))
  wait_for_screen after_calc "the score box changes after Calc" score_is_not_zero
  shot="$SESSION_DIR/after_calc.ppm"
  local score
  score=$(score_text_query | probe "$shot") || exit 1
  [ "$score" = "$SCORE_800" ] ||
    fail "after Calc the score box does not read 800: glyphs and holes '$score', expected '$SCORE_800' (screenshot $shot)"
  # Every domino of the example lies down: rows 1 and 2, 3 and 4, 5 and 6 pair up, the upper
  # cell open at the bottom and the lower one at the top.
  check_board "$shot" "after Calc" "1 3 5" "2 4 6"
  echo "korvel_e2e: passed (screenshots in $SESSION_DIR)"
}

main "$@"
