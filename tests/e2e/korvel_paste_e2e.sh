#!/usr/bin/env bash
# Pastes into the domino window's memo while the clipboard's owner goes away: every try
# either inserts the text or inserts nothing, and the program lives through all of them.
# Usage: korvel_paste_e2e.sh KORVEL SCREEN_PROBE WORK_DIR
set -euo pipefail
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/paste_loop.sh"

# Client place and size of Memo1.
readonly MEMO_LEFT=344 MEMO_TOP=48 MEMO_WIDTH=273 MEMO_HEIGHT=497

main() {
  begin_session "$3" "$2"
  start_display
  start_program "$1"
  wait_for_window '^7\. Stravo  v1\.0$'
  paste_loop $((MEMO_LEFT + MEMO_WIDTH / 2)) $((MEMO_TOP + MEMO_HEIGHT / 2))
  end_session korvel_paste_e2e
}

main "$@"
