#!/usr/bin/env bash
# Makes docs/screenshot.png: the frame with the Length window and the result dialog of a
# conversion, taken from an end-to-end run on a private X server, cut to the frame.
# Needs a build (scripts/build.sh); PELMORA_BUILD_DIR names another build folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PELMORA_BUILD_DIR:-$here/build}"
export E2E_NAME=screenshot
export E2E_LOG_DIR="$build/screenshot"
export E2E_PROGRAM="$build/stage/bin/pelmora"
export E2E_DATA_DIR="$build/stage/share/pelmora"
[ -x "$E2E_PROGRAM" ] || { echo "build Pelmora first: scripts/build.sh" >&2; exit 1; }
source "$here/tests/e2e/e2e_lib.sh"
e2e_setup

e2e_start_program
frame="$(e2e_wait_window '^PELMORA Windows Conversion$')"
e2e_open_length "$frame"
e2e_locate "$frame"
e2e_enter_value 2.5
e2e_click_unit 2
dialog="$(e2e_wait_window '^View - Print - Copy$')"
# The dialog below the unit window's buttons, so both show.
xdotool windowmove --sync "$dialog" $((CHILD_X + 300)) $((CHILD_Y + 200))
sleep 0.5  # let the moved dialog and the uncovered frame repaint
e2e_geometry "$frame"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_WORK/shot.png"
mv "$E2E_WORK/shot.png" "$here/docs/screenshot.png"
echo "wrote $here/docs/screenshot.png" >&2
e2e_dialog_button "$dialog" 9 135 32 20  # OK
e2e_wait_gone "$dialog"
e2e_close_program "$frame"
