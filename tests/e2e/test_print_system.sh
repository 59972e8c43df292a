#!/usr/bin/env bash
# Print on the system's printers through a CUPS server of the test's own (its own socket,
# configuration and spool): a queue whose default paper is Letter gets a Letter document
# holding the result's lines; a queue that rejects jobs is reported in the driver's "Printer"
# box with its reason, and no PRINT confirmation or job follows. Skipped (77) where cupsd
# cannot start.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

cups="$E2E_WORK/cups"
cupsd_pid=""
trap '[ -z "$cupsd_pid" ] || { kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; }; e2e_cleanup' EXIT
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
export PATH="$PATH:/usr/sbin:/sbin"
if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null || [ ! -f "$ppd" ]; then
  e2e_log "SKIPPED: cupsd, lpadmin or $ppd is missing (scripts/install-deps.sh installs them)"
  exit 77
fi
mkdir -p "$cups"/{spool,cache,state,log,out}
chmod 755 "$cups"
chmod 777 "$cups/out"
cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
CONF
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$cups/cups.sock"
tries=0
until lpstat -r >/dev/null 2>&1; do
  if ! kill -0 "$cupsd_pid" 2>/dev/null || [ $tries -ge $((E2E_TIMEOUT * 10)) ]; then
    e2e_log "SKIPPED: no CUPS server of the test's own could start here:"
    cat "$cups/log/cupsd.out" "$cups/log/error_log" >&2 2>/dev/null || true
    exit 77
  fi
  sleep 0.1; tries=$((tries + 1))
done
for queue in Office_Laser Rejecting; do
  lpadmin -p "$queue" -E -v "file://$cups/out/$queue" -P "$ppd" -o PageSize=Letter 2>/dev/null ||
    e2e_fail "lpadmin could not add $queue"
done
cupsreject -r "Out of toner" Rejecting || e2e_fail "cupsreject failed"
export PELMORA_WIN_INI="$E2E_WORK/win.ini"
use_queue() { printf '[windows]\ndevice=%s,SYSTEM,CUPS\n' "$1" >"$PELMORA_WIN_INI"; }

value=12
unit=8  # inch
e2e_expect_lines "$unit" "$value"
e2e_start_in_length
e2e_open_result "$unit" "$value"

use_queue Office_Laser
e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
e2e_confirm PRINT
document="$cups/spool/d00001-001"
tries=0
until [ -s "$document" ] && pdfinfo "$document" >/dev/null 2>&1; do
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the server holds no job's document"
  sleep 0.1; tries=$((tries + 1))
done
size="$(pdfinfo "$document" | sed -n 's/^Page size: *//p')"
case "$size" in
  "612 x 792 pts"*) ;;
  *) e2e_fail "the job on the Letter queue is $size" ;;
esac
E2E_PDF="$document"
e2e_check_printout "no text in the job" "the job lacks the result's last line"
e2e_log "the Letter queue: a Letter job ($size) with the result's lines"

use_queue Rejecting
xdotool mousemove 0 0
e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
box="$(e2e_wait_window '^Printer$')"
e2e_close_by_key "$box" Return
e2e_fail_if_shown '^PRINT$' "Print confirmed a job the queue rejected"
[ "$(ls "$cups/spool" | grep -c '^d')" = 1 ] || e2e_fail "the rejecting queue took a job"
e2e_log "the rejecting queue: the driver's box, no job"

e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"
