#!/usr/bin/env bash
# "View - Print - Copy" from the keyboard: Tab moves through the buttons in template order
# (OK, Help, Print, Copy), Space presses the focused one, Escape closes the dialog, and Enter
# is OK. The conversion takes the input field's first text, 1.0.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

unit=1  # kilometre
e2e_expect_lines "$unit" 1.0

e2e_start_in_length

e2e_open_result "$unit"
e2e_focus "$E2E_DIALOG"
xdotool key --delay 100 Tab Tab Tab space
e2e_confirm COPY
e2e_check_clipboard "Tab, Tab, Tab, Space did not copy the lines"

e2e_close_by_key "$E2E_DIALOG" Escape

e2e_open_result 3
e2e_close_by_key "$E2E_DIALOG" Return

e2e_close_program "$E2E_FRAME"
