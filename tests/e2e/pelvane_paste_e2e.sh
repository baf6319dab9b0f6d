#!/usr/bin/env bash
# Pastes into the triangle window's sequence box while the clipboard's owner goes away:
# the program lives through every try.
# Usage: pelvane_paste_e2e.sh PELVANE SCREEN_PROBE WORK_DIR
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/paste_loop.sh"

# Client place and size of Edit1.
readonly SEQUENCE_LEFT=40 SEQUENCE_TOP=16 SEQUENCE_WIDTH=473 SEQUENCE_HEIGHT=28

main() {
  begin_session "$3" "$2"
  start_display
  start_program "$1"
  wait_for_window '^9\. Quindle$'
  paste_loop $((SEQUENCE_LEFT + SEQUENCE_WIDTH / 2)) $((SEQUENCE_TOP + SEQUENCE_HEIGHT / 2))
  end_session pelvane_paste_e2e
}

main "$@"
