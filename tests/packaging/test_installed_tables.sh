#!/usr/bin/env bash
# The installed program typed in a folder of no table file of its own reads the copy installed
# beside it, so its Length lines are the shipped file's; with that copy gone too, a box
# captioned "Pelmora" comes before the frame, and the frame opens once it is confirmed.
# Arguments: BUILD_DIR. Environment as for the end-to-end tests.
source "$E2E_SOURCE_DIR/e2e_lib.sh"
build="$1"
e2e_setup

e2e_install "$build"
installed="$E2E_PREFIX/share/pelmora/plmr.dat"
[ -f "$installed" ] || e2e_fail "not installed: share/pelmora/plmr.dat"
empty="$E2E_WORK/empty"
mkdir "$empty"
E2E_PROGRAM="$E2E_PREFIX/bin/pelmora"

e2e_expect_lines 0 7 "$installed"
e2e_start_program "$empty"
e2e_wait_frame
e2e_fail_if_shown '^Pelmora$' "a box about the tables though the installed copy is there"
e2e_open_length "$E2E_FRAME"
e2e_locate "$E2E_FRAME"
e2e_open_result 0 7
e2e_dialog_button "$E2E_DIALOG" 159 132 32 20  # Copy
e2e_confirm COPY
e2e_check_clipboard "started in an empty folder, the program's lines differ from the installed plmr.dat's"
e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"

rm "$installed"
e2e_start_program "$empty"
box="$(e2e_wait_window '^Pelmora$')"
e2e_fail_if_shown '^PELMORA Windows Conversion$' "the frame is open while the box about the tables is shown"
e2e_close_by_key "$box" Return
e2e_wait_frame
e2e_close_program "$E2E_FRAME"
