#!/usr/bin/env bash
# Unit windows as Windows 3.x places and switches them in the MDI client: 25 opened in a row
# each lie wholly inside the client, each a caption and a border right of and below the one
# before or back at the client's top left; Ctrl+F6 goes to the next in the order they were
# opened and Ctrl+Shift+F6 back; Ctrl+F4 closes the active one until the client is empty
# and the frame stays; Alt+F4 then closes the frame, with or without a window manager.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_program
e2e_wait_frame
e2e_focus "$E2E_FRAME"
e2e_mdi_client "$E2E_FRAME"
read -r -a mdi <<<"$E2E_MDI"

rects=()
previous=""
for i in $(seq 1 25); do
  xdotool key --delay 100 alt+c Return Return
  rect="$(e2e_active_child "$previous")"
  read -r l t r b <<<"$rect"
  [ "$l" -ge "${mdi[0]}" ] && [ "$t" -ge "${mdi[1]}" ] && [ "$r" -le "${mdi[2]}" ] &&
    [ "$b" -le "${mdi[3]}" ] || e2e_fail "window $i ($rect) lies partly outside the client"
  rects+=("$rect")
  e2e_log "window $i: $rect"
  previous="$rect"
done
read -r first_l first_t _ <<<"${rects[0]}"
[ "$first_l" -eq "${mdi[0]}" ] && [ "$first_t" -eq "${mdi[1]}" ] ||
  e2e_fail "the first window (${rects[0]}) is not at the client's top left"
read -r second_l second_t _ <<<"${rects[1]}"
step=$((second_l - first_l))
[ "$step" -gt 10 ] && [ $((second_t - first_t)) -eq "$step" ] ||
  e2e_fail "the second window (${rects[1]}) is not a step right of and below the first"
restarts=0
for i in $(seq 1 24); do
  read -r l t _ <<<"${rects[$i]}"
  read -r pl pt _ <<<"${rects[$((i - 1))]}"
  if [ "$l" -eq "$first_l" ] && [ "$t" -eq "$first_t" ]; then
    restarts=$((restarts + 1))
  elif [ "$l" -ne $((pl + step)) ] || [ "$t" -ne $((pt + step)) ]; then
    e2e_fail "window $((i + 1)) (${rects[$i]}) is not a step from the one before (${rects[$((i - 1))]})"
  fi
done
[ "$restarts" -ge 1 ] || e2e_fail "25 windows never started again at the top left"
e2e_log "25 windows inside the client, a step of $step pixels apart, $restarts times from the top left again"

# The last window is active; the next after it is the first, then the second.
xdotool key ctrl+F6
[ "$(e2e_active_child "${rects[24]}")" = "${rects[0]}" ] || e2e_fail "Ctrl+F6 did not go to the first window"
xdotool key ctrl+F6
[ "$(e2e_active_child "${rects[0]}")" = "${rects[1]}" ] || e2e_fail "Ctrl+F6 did not go to the second window"
xdotool key ctrl+shift+F6
[ "$(e2e_active_child "${rects[1]}")" = "${rects[0]}" ] || e2e_fail "Ctrl+Shift+F6 did not go back to the first"

# Ctrl+F4 25 times closes them all; the client is empty and the frame is still there.
xdotool key --delay 100 $(printf 'ctrl+F4 %.0s' $(seq 1 25))
e2e_until_shown "Ctrl+F4 did not close every window" "blank $E2E_MDI"
kill -0 "$E2E_PROGRAM_PID" || e2e_fail "Ctrl+F4 ended the program"
xdotool search --onlyvisible --name '^PELMORA Windows Conversion$' >/dev/null ||
  e2e_fail "Ctrl+F4 closed the frame"

xdotool key alt+F4
tries=0
while kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "Alt+F4 did not close the frame"
  sleep 0.1; tries=$((tries + 1))
done
status=0
wait "$E2E_PROGRAM_PID" || status=$?
E2E_PROGRAM_PID=""
[ "$status" -eq 0 ] || e2e_fail "the program ended with status $status after Alt+F4"
e2e_log "Alt+F4 closed the frame"
