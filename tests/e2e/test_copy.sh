#!/usr/bin/env bash
# Convert -> Length -> Length through the keyboard, 2.5 typed into the input field, a click on
# centimetre, Copy in "View - Print - Copy"; another process then reads the clipboard, which
# must hold every Length line worked out from plmr.dat. OK closes the dialog and the program
# ends with status 0 when its frame is closed.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

value=2.5
unit=2  # centimetre, the third Length unit
e2e_expect_lines "$unit" "$value"
[ "$(wc -l <"$E2E_WORK/expected.txt")" -gt 10 ] || e2e_fail "plmr.dat gave too few Length units"

e2e_start_in_length
e2e_open_result "$unit" "$value"
e2e_dialog_button "$E2E_DIALOG" 159 132 32 20  # Copy
e2e_confirm COPY

e2e_check_clipboard "the clipboard does not hold the expected lines"
# Every line ends with a line feed, the last one included, and there is no carriage return.
[ "$(tail -c1 "$E2E_WORK/clipboard.txt" | od -An -c | tr -d ' ')" = '\n' ] ||
  e2e_fail "the clipboard text does not end with a line feed"
! grep -q $'\r' "$E2E_WORK/clipboard.txt" || e2e_fail "the clipboard text has carriage returns"

e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"
