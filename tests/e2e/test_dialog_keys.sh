#!/usr/bin/env bash
# "View - Print - Copy" from the keyboard: Tab moves through the buttons in template order
# (OK, Help, Print, Copy), Space presses the focused one, Escape closes the dialog, and Enter
# is OK. The conversion takes the input field's first text, 1.0.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

unit=1  # kilometre
"$E2E_PYTHON" "$E2E_HERE/expected_lines.py" "$E2E_DATA_DIR/plmr.dat" 0 "$unit" 1.0 \
  >"$E2E_WORK/expected.txt"

e2e_start_program
frame="$(e2e_wait_window '^PELMORA Windows Conversion$')"
e2e_open_length "$frame"
e2e_locate "$frame"

e2e_click_unit "$unit"
dialog="$(e2e_wait_window '^View - Print - Copy$')"
e2e_focus "$dialog"
xdotool key --delay 100 Tab Tab Tab space
e2e_confirm COPY
timeout "$E2E_TIMEOUT" xclip -o -selection clipboard >"$E2E_WORK/clipboard.txt" ||
  e2e_fail "xclip could not read the clipboard"
diff -u "$E2E_WORK/expected.txt" "$E2E_WORK/clipboard.txt" >&2 ||
  e2e_fail "Tab, Tab, Tab, Space did not copy the lines"

e2e_focus "$dialog"
xdotool key Escape
e2e_wait_gone "$dialog"

e2e_click_unit 3
dialog="$(e2e_wait_window '^View - Print - Copy$')"
e2e_focus "$dialog"
xdotool key Return
e2e_wait_gone "$dialog"

e2e_close_program "$frame"
