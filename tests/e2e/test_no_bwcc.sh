#!/usr/bin/env bash
# Started from a copy of the stage without bwcc.dll, the program shows its "System Error" box
# before any frame, as a top-level window of its own, then opens the frame once the box is
# confirmed, and ends with status 0.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

stage="$E2E_WORK/stage"
cp -r "$E2E_STAGE_DIR" "$stage"
modules="$stage/lib/pelmora"
[ -f "$modules/bwcc.dll" ] || e2e_fail "the stage has no bwcc.dll to leave out"
rm "$modules/bwcc.dll"
E2E_PROGRAM="$stage/bin/$(basename "$E2E_PROGRAM")"
E2E_DATA_DIR="$stage/share/pelmora"

e2e_start_program
box="$(e2e_wait_window '^System Error$')"
e2e_fail_if_shown '^PELMORA Windows Conversion$' "the frame is open while the System Error box is shown"
# The box has no owner: an ordinary top-level window, neither transient for one nor modal.
[ -z "$(e2e_property "$box" WM_TRANSIENT_FOR)" ] ||
  e2e_fail "the System Error box is transient for $(e2e_property "$box" WM_TRANSIENT_FOR)"
! e2e_property "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
  e2e_fail "the System Error box carries the modal state"
e2e_close_by_key "$box" Return
e2e_wait_frame
# The box is shown once only.
sleep 0.5
e2e_fail_if_shown '^System Error$' "a second System Error box"
e2e_close_program "$E2E_FRAME"
