#!/usr/bin/env bash
# With QT_SCALE_FACTOR=2 the layout scales as a whole: the input field and a unit's button
# are found at twice their positions, and the copied lines are those of the unit clicked.
export E2E_SCALE=2
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

value=3.25
unit=3  # millimetre
e2e_expect_lines "$unit" "$value"
e2e_start_in_length
e2e_open_result "$unit" "$value"
e2e_geometry "$E2E_DIALOG"
# The dialog's size in dialog units is fixed; its pixels double with the scale.
[ "$WIDTH" -ge 1100 ] || e2e_fail "the dialog is $WIDTH pixels wide at scale 2"
e2e_dialog_button "$E2E_DIALOG" 159 132 32 20  # Copy
e2e_confirm COPY
e2e_check_clipboard "the clipboard does not hold the lines of the unit clicked"
e2e_close_by_key "$E2E_DIALOG" Escape
e2e_close_program "$E2E_FRAME"
