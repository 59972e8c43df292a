#!/usr/bin/env bash
# SIGTERM (a logout, a service manager) and SIGHUP (a closed terminal) end the program as its
# close box does: with status 0, its session written, and the copied lines still on the
# clipboard afterwards, read by another program from the clipboard keeper. Also when the
# signal comes while the result dialog is open over the frame. A printout under way when the
# signal comes (its "Sent To Printer" box open) is finished, whole, before the program ends.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
data="$E2E_WORK/data"
cp -r "$E2E_DATA_DIR" "$data"
e2e_expect_lines 2 2.5

# copy_then_signal SIGNAL [dialog-open]: Copy in the result dialog of centimetre for 2.5,
# then the signal, with the dialog closed first unless asked otherwise.
copy_then_signal() {
  e2e_start_in_length "$data"
  e2e_open_result 2 2.5
  e2e_dialog_button "$E2E_DIALOG" 159 132 32 20  # Copy
  e2e_confirm COPY
  if [ "${2:-}" != dialog-open ]; then
    e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
    e2e_wait_gone "$E2E_DIALOG"
  fi
  kill "-$1" "$E2E_PROGRAM_PID"
  e2e_wait_program_end "on SIG$1"
  e2e_check_clipboard "after SIG$1 the clipboard does not hold the copied lines"
  grep -qx 'Windows=1' "$XDG_CONFIG_HOME/pelmora/pelmora.ini" ||
    e2e_fail "on SIG$1 the session was not written"
}

for signal in TERM HUP; do
  e2e_log "copy, then SIG$signal"
  copy_then_signal "$signal"
done
e2e_log "copy, then SIGTERM with the result dialog open"
copy_then_signal TERM dialog-open

e2e_log "SIGTERM while a printout is under way"
e2e_use_pdf_printer Results
e2e_start_in_length "$data"
e2e_open_result 2 2.5
e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
e2e_wait_window '^PRINT$' >/dev/null
kill -TERM "$E2E_PROGRAM_PID"
e2e_wait_program_end "on SIGTERM while printing"
e2e_check_printout "no whole PDF after SIGTERM while printing" "the PDF does not hold the lines"
[ "$(ls "$E2E_WORK/out")" = printout.pdf ] || e2e_fail "files left beside the printout: $(ls "$E2E_WORK/out")"
