#!/usr/bin/env bash
# Finding a unit by typing, under a window manager: in the Length window, "ki" moves the focus
# to kilometre and Enter converts from it; after a pause, "m" twice goes round to the second
# unit that begins with m, millimetre, and Space converts; "ANG" finds Ångström, whose accent
# is not typed. Each time the copied lines are those of the unit found.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
[ -n "${E2E_WM:-}" ] || e2e_start_wm openbox

e2e_start_in_length

e2e_enter_value 3
# Tab from the input field enters the unit window's group at its first button.
xdotool key Tab
xdotool type --delay 80 ki
xdotool key Return
e2e_copy_by_keys 1 3

sleep 1.2
e2e_focus "$E2E_FRAME"
xdotool type --delay 80 mm
xdotool key space
e2e_copy_by_keys 3 3

sleep 1.2
e2e_focus "$E2E_FRAME"
xdotool type --delay 80 ANG
xdotool key Return
e2e_copy_by_keys 7 3

e2e_close_program "$E2E_FRAME"
