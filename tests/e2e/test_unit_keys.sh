#!/usr/bin/env bash
# Choosing a unit from the keyboard: Tab from the input field enters the unit window's group
# at its first button, the arrow keys move the focus without choosing, and Space chooses the
# focused unit; the result then copies as the lines of that unit. A click into the unit
# window's empty part followed by Tab reaches the group too, at its checked button.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_program
frame="$(e2e_wait_window '^PELMORA Windows Conversion$')"
e2e_focus "$frame"
xdotool key --delay 150 alt+c Return Return
e2e_locate "$frame"

# Down twice from metre is centimetre; Up and Down in between only move the focus, and
# Up from the first button wraps to the last and back.
e2e_enter_value 2.5
xdotool key --delay 150 Tab Down Up Up Down Down Down space
e2e_copy_by_keys 2 2.5

# A click right of the group box (16 + 526 wide), in the unit window's own area, then Tab:
# the group is entered at its checked button, centimetre, and Up twice is metre.
e2e_click $((CHILD_X + 600 * E2E_SCALE)) $((CHILD_Y + 30 * E2E_SCALE))
xdotool key --delay 150 Tab Up Up space
e2e_copy_by_keys 0 2.5

e2e_close_program "$frame"
