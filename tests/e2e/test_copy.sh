#!/usr/bin/env bash
# Convert -> Length -> Length through the keyboard, 2.5 typed into the input field, a click on
# centimetre, Copy in "View - Print - Copy"; another process then reads the clipboard, which
# must hold every Length line worked out from plmr.dat. OK closes the dialog and the program
# ends with status 0 when its frame is closed.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

value=2.5
unit=2  # centimetre, the third Length unit
"$E2E_PYTHON" "$E2E_HERE/expected_lines.py" "$E2E_DATA_DIR/plmr.dat" 0 "$unit" "$value" \
  >"$E2E_WORK/expected.txt"
[ "$(wc -l <"$E2E_WORK/expected.txt")" -gt 10 ] || e2e_fail "plmr.dat gave too few Length units"

e2e_start_program
frame="$(e2e_wait_window '^PELMORA Windows Conversion$')"
e2e_open_length "$frame"
e2e_locate "$frame"
e2e_enter_value "$value"
e2e_click_unit "$unit"

dialog="$(e2e_wait_window '^View - Print - Copy$')"
e2e_dialog_button "$dialog" 159 132 32 20  # Copy
e2e_confirm COPY

# The program holds the clipboard while it runs; xclip reads it as another X client would.
timeout "$E2E_TIMEOUT" xclip -o -selection clipboard >"$E2E_WORK/clipboard.txt" ||
  e2e_fail "xclip could not read the clipboard"
if ! diff -u "$E2E_WORK/expected.txt" "$E2E_WORK/clipboard.txt" >&2; then
  e2e_fail "the clipboard does not hold the expected lines"
fi
# Every line ends with a line feed, the last one included, and there is no carriage return.
[ "$(tail -c1 "$E2E_WORK/clipboard.txt" | od -An -c | tr -d ' ')" = '\n' ] ||
  e2e_fail "the clipboard text does not end with a line feed"
! grep -q $'\r' "$E2E_WORK/clipboard.txt" || e2e_fail "the clipboard text has carriage returns"

e2e_dialog_button "$dialog" 9 135 32 20  # OK
e2e_wait_gone "$dialog"
e2e_close_program "$frame"
