#!/usr/bin/env bash
# The triangle window run for real: it opens at its place with an empty board and a score of
# 0; one click of ">>" on the start sequence colours all 36 cells, dots cells 3, 6, 8, 20
# and 22 and shows the score 5.
# Usage: pelvane_e2e.sh PELVANE SCREEN_PROBE WORK_DIR
set -euo pipefail
source "$(dirname "$0")/window_session.sh"

# Client places of the controls that are read or clicked.
readonly PLAY_ALL_LEFT=400 PLAY_ALL_TOP=120 PLAY_ALL_WIDTH=75 PLAY_ALL_HEIGHT=57
readonly PICTURE_LEFT=40 PICTURE_TOP=224
readonly SCORE_LEFT=392 SCORE_TOP=240 SCORE_WIDTH=97 SCORE_HEIGHT=32
readonly SCORE_BOX_COLOUR="255 128 0"

# Display colours of the colour codes 0 (empty) to 4.
readonly PALETTE=("255 255 255" "255 0 0" "255 255 0" "0 128 0" "0 255 255")
readonly BLACK="0 0 0"
# Fill points of cells 1 to 36 in the board picture, row by row from the apex.
readonly FILL_POINTS=(
  "235 60"
  "195 120" "235 120" "275 120"
  "155 200" "195 200" "235 200" "275 200" "310 200"
  "115 270" "155 270" "195 270" "235 270" "275 270" "305 270" "345 270"
  "75 345" "115 345" "155 345" "195 345" "235 345" "270 345" "310 345" "350 345" "390 345"
  "35 420" "75 420" "115 420" "155 420" "195 420" "235 420" "275 420" "305 420" "345 420"
  "380 420" "415 420"
)
# The start sequence played into the empty board, as colour codes of cells 1 to 36, and the
# cells the score count dots.
readonly PLAYED_CODES=(2 1 4 3 2 3 4 2 1 2 3 1 4 3 4 1 2 3 2 3 4 2 1 4 1 2 3 2 3 1 4 3 4 1 4 1)
readonly DOTTED_CELLS=" 3 6 8 20 22 "

# The dot's opaque box is 9 x 12 pixels with its top-left at the fill point; the round dot
# fills box columns 1 to 7 and rows 2 to 9 around its centre (4, 5).
readonly DOT_CENTRE_X=4 DOT_CENTRE_Y=5
# Right of the dot box on the fill point's row: inside every cell, clear of its lines. In
# cell 8, the tightest, this point shows cell 8's own colour, which differs from those of
# its neighbours 3, 7 and 9, so a reading there cannot come from a neighbour.
readonly COLOUR_PROBE_X=10 COLOUR_PROBE_Y=0

# expect_score GLYPHS: the score box in its colour, its text read as glyphs with their
# holes ("0" is "1 1": one glyph with one hole; "5" is "1 0").
expect_score() {
  expect_edit_box Edit2 "$SCORE_LEFT" "$SCORE_TOP" "$SCORE_WIDTH" "$SCORE_HEIGHT" \
    "$SCORE_BOX_COLOUR" "$1"
}

# expect_cells CODES DOTTED: cell n shows the colour of the n-th code of CODES, and a black
# dot exactly when n is one of DOTTED.
expect_cells() {
  local -a codes
  read -r -a codes <<<"$1"
  local cell fill_x fill_y x y colour dot
  for cell in $(seq 1 36); do
    read -r fill_x fill_y <<<"${FILL_POINTS[cell - 1]}"
    x=$((PICTURE_LEFT + fill_x))
    y=$((PICTURE_TOP + fill_y))
    colour=${PALETTE[codes[cell - 1]]}
    dot=$colour
    [[ "$2" == *" $cell "* ]] && dot=$BLACK
    expect "pixel $((x + COLOUR_PROBE_X)) $((y + COLOUR_PROBE_Y))" "$colour" \
      "cell $cell (fill point $fill_x, $fill_y of the picture): colour"
    expect "pixel $((x + DOT_CENTRE_X)) $((y + DOT_CENTRE_Y))" "$dot" \
      "cell $cell (fill point $fill_x, $fill_y of the picture): dot centre"
  done
}

main() {
  begin_session "$3" "$2"
  start_display
  start_program "$1"
  wait_for_window '^9\. Quindle$'
  expect_window_geometry 213 117 554 716

  # Every cell empty (code 0) and none dotted.
  clear_expectations
  expect_score "1 1"
  expect_cells "$(printf '0 %.0s' $(seq 1 36))" " "
  wait_for_screen before_play "the empty board before >>"

  click_client $((PLAY_ALL_LEFT + PLAY_ALL_WIDTH / 2)) $((PLAY_ALL_TOP + PLAY_ALL_HEIGHT / 2))

  clear_expectations
  expect_score "1 0"
  expect_cells "${PLAYED_CODES[*]}" "$DOTTED_CELLS"
  wait_for_screen after_play "the board after >> on the start sequence"
  end_session pelvane_e2e
}

main "$@"
