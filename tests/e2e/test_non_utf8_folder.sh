#!/usr/bin/env bash
# A copy of the stage in a folder whose name is not UTF-8 (x, the byte 0xff, y), started
# from a folder that holds neither plmr.dat nor the help file: it loads its custom controls,
# reads the tables beside it, prints through its PDF driver and opens its help file in its
# own viewer, all found from its own place.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

odd="$E2E_WORK/x"$'\xff'"y"
cp -r "$E2E_STAGE_DIR" "$odd"
E2E_PROGRAM="$odd/bin/pelmora"
mkdir "$E2E_WORK/elsewhere"
value=12
unit=8  # inch
e2e_use_pdf_printer "Pelmora PDF"
e2e_expect_lines "$unit" "$value" "$odd/share/pelmora/plmr.dat"

e2e_start_program "$E2E_WORK/elsewhere"
e2e_wait_frame
# Without its custom controls the program would have shown its System Error box first.
e2e_fail_if_shown '^System Error$' "the program in $odd did not find bwcc.dll"
e2e_open_length "$E2E_FRAME"
e2e_locate "$E2E_FRAME"
e2e_open_result "$unit" "$value"
e2e_print_pdf
e2e_check_printout "no printout" "the printout lacks the last Length line"

e2e_dialog_button "$E2E_DIALOG" 51 135 32 20  # Help
viewer="$(e2e_wait_window '^Pelmora Help')"
tries=0
until name="$(xdotool getwindowname "$viewer")" && [ "$name" != "Pelmora Help" ]; do
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the viewer shows no topic (a message, or nothing)"
  sleep 0.1; tries=$((tries + 1))
done
e2e_log "help viewer window: $name"
[ "$(readlink "/proc/$(xdotool getwindowpid "$viewer")/exe")" = "$odd/bin/pelmora-help" ] ||
  e2e_fail "the viewer is not the one beside the program"
"$E2E_PYTHON" "$E2E_HERE/wm_close.py" "$viewer"
e2e_wait_gone "$viewer"
e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"
