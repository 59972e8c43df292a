#!/usr/bin/env bash
# Typing replaces the shown value: started and activated by the window manager, the frame's
# input field holds "1.0" selected, so 5 typed at once is the number 5, not 1.05; the result
# of a click on metre then copies as the lines of 5 metres.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_program
frame="$(e2e_wait_window '^PELMORA Windows Conversion$')"
timeout "$E2E_TIMEOUT" xdotool windowactivate --sync "$frame" 2>/dev/null || e2e_focus "$frame"
xdotool type --delay 30 5
xdotool key --delay 150 alt+c Return Return
e2e_locate "$frame"
e2e_click_unit 0
e2e_copy_in_dialog
e2e_expect_lines 0 5
e2e_check_clipboard "the typed 5 did not replace the field's 1.0"
e2e_close_by_key "$E2E_DIALOG" Escape
e2e_close_program "$frame"
