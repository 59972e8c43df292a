#!/usr/bin/env bash
# With QT_SCALE_FACTOR=2 the layout scales as a whole: the input field and a unit's button
# are found at twice their positions, and the copied lines are those of the unit clicked.
export E2E_SCALE=2
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

value=3.25
unit=3  # millimetre
"$E2E_PYTHON" "$E2E_HERE/expected_lines.py" "$E2E_DATA_DIR/plmr.dat" 0 "$unit" "$value" \
  >"$E2E_WORK/expected.txt"
e2e_start_program
frame="$(e2e_wait_window '^PELMORA Windows Conversion$')"
e2e_open_length "$frame"
e2e_locate "$frame"
e2e_enter_value "$value"
e2e_click_unit "$unit"
dialog="$(e2e_wait_window '^View - Print - Copy$')"
e2e_geometry "$dialog"
# The dialog's size in dialog units is fixed; its pixels double with the scale.
[ "$WIDTH" -ge 1100 ] || e2e_fail "the dialog is $WIDTH pixels wide at scale 2"
e2e_dialog_button "$dialog" 159 132 32 20  # Copy
e2e_confirm COPY
timeout "$E2E_TIMEOUT" xclip -o -selection clipboard >"$E2E_WORK/clipboard.txt" ||
  e2e_fail "xclip could not read the clipboard"
diff -u "$E2E_WORK/expected.txt" "$E2E_WORK/clipboard.txt" >&2 ||
  e2e_fail "the clipboard does not hold the lines of the unit clicked"
e2e_focus "$dialog"
xdotool key Escape
e2e_wait_gone "$dialog"
e2e_close_program "$frame"
