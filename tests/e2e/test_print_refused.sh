#!/usr/bin/env bash
# Prints that cannot be made, in one session of the program, each Print reading win.ini afresh:
# a PDF port that is a symbolic link (the driver's "PDF Printer" box; the link's target is left
# as it was), a port on a full disk where one can be mounted (the box; no file left), and a
# win.ini that is a pipe (nothing printed; a box names the file, and the program goes on
# answering).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

out="$E2E_WORK/out"
mkdir -p "$out"
printf 'the victim'"'"'s own text\n' >"$out/victim.txt"
ln -s "$out/victim.txt" "$out/link.pdf"
export PELMORA_WIN_INI="$E2E_WORK/win.ini"
use_port() { printf '[windows]\ndevice=Pelmora PDF,PDF,%s\n' "$1" >"$PELMORA_WIN_INI"; }

# print_again: clicks Print, with the pointer moved off it first (xdotool's synchronous move
# to where the pointer already is waits out its time-out).
print_again() {
  xdotool mousemove 0 0
  e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
}

# refused_print CAPTION: Print, then the driver's box with that caption, dismissed with Return;
# no "PRINT" confirmation is shown.
refused_print() {
  print_again
  e2e_confirm "$1"
  e2e_fail_if_shown '^PRINT$' "Print confirmed a printout that was not made"
}

e2e_start_in_length
e2e_open_result 0 1

use_port "$out/link.pdf"
refused_print "PDF Printer"
[ -L "$out/link.pdf" ] || e2e_fail "the link at the port was replaced"
[ "$(cat "$out/victim.txt")" = "the victim's own text" ] || e2e_fail "Print wrote through the link"
e2e_log "a link as the port: refused, its target unchanged"

disk="$E2E_WORK/disk"
mkdir -p "$disk"
if mount -t tmpfs -o size=16k tmpfs "$disk" 2>/dev/null; then
  trap 'umount -l "$disk" 2>/dev/null || true; e2e_cleanup' EXIT
  dd if=/dev/zero of="$disk/filler" bs=1k count=64 2>/dev/null || true  # fills it up
  use_port "$disk/out.pdf"
  refused_print "PDF Printer"
  [ "$(ls -A "$disk")" = filler ] || e2e_fail "a print to a full disk left: $(ls -A "$disk")"
  umount -l "$disk"
  e2e_log "a full disk: refused, no file left"
else
  e2e_log "no tmpfs can be mounted here: the full disk is left out"
fi

rm -f "$PELMORA_WIN_INI"
mkfifo "$PELMORA_WIN_INI"
refused_print "win.ini"
e2e_fail_if_shown '^PDF Printer$' "Print reached a driver with a win.ini that is a pipe"
e2e_log "a pipe as win.ini: nothing printed, and a box says so"

e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK: the program still answers
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"
