#!/usr/bin/env bash
# A letter shared by two popups of the Convert menu (T: Time and Temperature) highlights them
# in turn, and Enter opens the highlighted one: Alt+C, T, T, Enter, Enter is the Temperature
# command, whose window's first unit then converts as Temperature's first unit does.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_program
frame="$(e2e_wait_window '^PELMORA Windows Conversion$')"
e2e_focus "$frame"
xdotool key --delay 150 alt+c t t Return Return
e2e_locate "$frame"
e2e_click_unit 0
e2e_copy_in_dialog
# Temperature converts by formulas: its five lines, from 1 degree Celsius, in its five scales.
timeout "$E2E_TIMEOUT" xclip -o -selection clipboard >"$E2E_WORK/clipboard.txt" ||
  e2e_fail "xclip could not read the clipboard"
for scale in "degrees Celsius" kelvin "degrees Fahrenheit" "degrees Rankine" "degrees Reaumur"; do
  echo " 1.00000 degrees Celsius = .* $scale"
done >"$E2E_WORK/expected.txt"
paste -d '\n' "$E2E_WORK/expected.txt" "$E2E_WORK/clipboard.txt" | awk '
  NR % 2 == 1 { pattern = "^" $0 "$"; next }
  $0 !~ pattern { bad = 1 }
  END { exit bad || NR != 10 }' ||
  { cat "$E2E_WORK/clipboard.txt" >&2; e2e_fail "Alt+C, T, T, Enter, Enter did not open Temperature"; }
e2e_close_by_key "$E2E_DIALOG" Escape
e2e_close_program "$frame"
