#!/usr/bin/env bash
# A plmr.dat of 25 dimensions, under a window manager: Alt+C, O opens "More Dimensions...",
# whose list names dimensions 23 to 25; Down, Down, Enter opens the 25th, and a unit clicked
# there converts in that dimension (the copied lines are its lines).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
[ -n "${E2E_WM:-}" ] || e2e_start_wm openbox
data="$E2E_WORK/data"
cp -r "$E2E_DATA_DIR" "$data"
chmod u+w "$data" "$data/plmr.dat"
{
  printf '25\n'
  tail -n +2 "$E2E_DATA_DIR/plmr.dat"
  printf 'Fuel Economy               1\nlitre per 100 km                     1\n'
  printf 'Radiation Dose             1\ngray                                 1\n'
  printf 'Data Rate                  2\nbit per second                       1\n'
  printf 'byte per second                      0.125\n'
} >"$data/plmr.dat"

e2e_start_program "$data"
e2e_wait_frame
e2e_focus "$E2E_FRAME"
xdotool key --delay 150 alt+c o
dialog="$(e2e_wait_window '^More Dimensions$')"
e2e_focus "$dialog"
xdotool key --delay 100 Down Down Return
e2e_wait_gone "$dialog"
e2e_locate "$E2E_FRAME"
e2e_enter_value 8
e2e_click_unit 0
result="$(e2e_wait_window '^View - Print - Copy$')"
e2e_dialog_button "$result" 159 132 32 20  # Copy
e2e_confirm COPY
"$E2E_PYTHON" "$E2E_HERE/expected_lines.py" "$data/plmr.dat" 24 0 8 >"$E2E_WORK/expected.txt"
grep -q 'byte per second' "$E2E_WORK/expected.txt" || e2e_fail "no lines of Data Rate worked out"
e2e_check_clipboard "the copied lines are not those of the 25th dimension, Data Rate"
e2e_close_by_key "$result" Escape
e2e_close_program "$E2E_FRAME"
