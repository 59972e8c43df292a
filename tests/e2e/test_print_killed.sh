#!/usr/bin/env bash
# A PDF printed over keeps its mode, and a run killed with the PRINT box up (its printout
# still being written) leaves its hidden file beside the port only until the next Print there.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

value=12
unit=8  # inch
e2e_use_pdf_printer "Pelmora PDF"
printf 'an older printout\n' >"$E2E_PDF"
chmod 600 "$E2E_PDF"
e2e_expect_lines "$unit" "$value"
leftovers() { find "$(dirname "$E2E_PDF")" -name '.printout.pdf.pelmora-print-*.tmp' | wc -l; }

e2e_start_in_length
e2e_open_result "$unit" "$value"
e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
e2e_wait_window '^PRINT$' >/dev/null
[ "$(leftovers)" = 1 ] || e2e_fail "no printout being written beside the port"
kill -KILL "$E2E_PROGRAM_PID"
wait "$E2E_PROGRAM_PID" 2>/dev/null || true
E2E_PROGRAM_PID=""
[ "$(leftovers)" = 1 ] || e2e_fail "the killed run left $(leftovers) files beside the port"
[ "$(cat "$E2E_PDF")" = "an older printout" ] || e2e_fail "the killed run changed the port"
e2e_log "killed with the PRINT box up: one file left beside the port, the port as it was"

e2e_start_in_length "$E2E_WORK/data"
e2e_open_result "$unit" "$value"
e2e_print_pdf
e2e_check_printout "no printout" "the printout lacks the result's last line"
[ "$(leftovers)" = 0 ] || e2e_fail "the next Print left $(leftovers) files beside the port"
mode="$(stat -c %a "$E2E_PDF")"
[ "$mode" = 600 ] || e2e_fail "the printed-over PDF is $mode, not 600"
e2e_log "the next Print: the leftover removed, the PDF printed over still 600"

e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"
