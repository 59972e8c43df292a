#!/usr/bin/env bash
# Help reaches only the viewer of its own display: with a viewer open on one X server, the
# Help command of a program on a second X server (as over ssh -X or VNC, sharing the runtime
# folder) opens a viewer there and leaves the first display's viewer as it was.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

# The second X server, with the same cookie, ended with the rest.
SECOND_PID=""
SECOND_PROGRAM_PID=""
second_cleanup() {
  [ -z "$SECOND_PROGRAM_PID" ] || kill "$SECOND_PROGRAM_PID" 2>/dev/null || true
  [ -z "$SECOND_PID" ] || kill "$SECOND_PID" 2>/dev/null || true
  e2e_cleanup
}
trap second_cleanup EXIT
Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
  8>"$E2E_WORK/display2" >"$E2E_WORK/xvfb2.log" 2>&1 &
SECOND_PID=$!
tries=0
until [ -s "$E2E_WORK/display2" ] && DISPLAY=":$(head -n1 "$E2E_WORK/display2")" xdpyinfo >/dev/null 2>&1; do
  kill -0 "$SECOND_PID" 2>/dev/null || e2e_fail "the second Xvfb did not start"
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the second Xvfb takes no connections"
  sleep 0.1; tries=$((tries + 1))
done
FIRST=":${DISPLAY#:}"
SECOND=":$(head -n1 "$E2E_WORK/display2")"
e2e_log "second X server on $SECOND"

# on DISPLAY COMMAND...: runs an X client on that display.
on() { local display="$1"; shift; DISPLAY="$display" "$@"; }

# help_windows DISPLAY: the ids of the viewer windows shown there.
help_windows() { on "$1" xdotool search --onlyvisible --name '^Pelmora Help' 2>/dev/null || true; }

# wait_title DISPLAY ID TITLE: waits until the window has that name.
wait_title() {
  local tries=0 name=""
  until name="$(on "$1" xdotool getwindowname "$2" 2>/dev/null)" && [ "$name" = "$3" ]; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "window $2 on $1 is named '$name', not '$3'"
    sleep 0.1; tries=$((tries + 1))
  done
}

# The first display: Help, Using Pelmora.
e2e_start_program
e2e_wait_frame
e2e_focus "$E2E_FRAME"
xdotool key --delay 150 alt+h u
first_viewer="$(e2e_wait_window '^Pelmora Help')"
wait_title "$FIRST" "$first_viewer" "Pelmora Help - Using Pelmora"
first_pid="$(xdotool getwindowpid "$first_viewer")"
e2e_log "viewer $first_pid on $FIRST shows Using Pelmora"

# The second display: a program of its own, Constants, Mass, Mass (pages light enough to lay
# out quickly under the sanitizers too).
cp -r "$E2E_DATA_DIR" "$E2E_WORK/data2"
(cd "$E2E_WORK/data2" && DISPLAY="$SECOND" exec "$E2E_PROGRAM") >"$E2E_WORK/program2.log" 2>&1 &
SECOND_PROGRAM_PID=$!
tries=0
until second_frame="$(on "$SECOND" xdotool search --onlyvisible --name '^PELMORA Windows Conversion$' 2>/dev/null | head -n1)" &&
  [ -n "$second_frame" ]; do
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "no frame on $SECOND"
  sleep 0.1; tries=$((tries + 1))
done
on "$SECOND" timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$second_frame" ||
  e2e_fail "the frame on $SECOND did not take the focus"
on "$SECOND" xdotool key --delay 150 alt+o m m
tries=0
until second_viewer="$(help_windows "$SECOND" | head -n1)" && [ -n "$second_viewer" ]; do
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "no viewer opened on $SECOND"
  sleep 0.1; tries=$((tries + 1))
done
wait_title "$SECOND" "$second_viewer" "Pelmora Help - Mass Constants"
second_pid="$(on "$SECOND" xdotool getwindowpid "$second_viewer")"
e2e_log "viewer $second_pid on $SECOND shows Mass Constants"
[ "$second_pid" != "$first_pid" ] || e2e_fail "one viewer serves both displays"

# The first display's viewer is as it was, and still takes its own display's requests.
[ "$(help_windows "$FIRST" | wc -l)" -eq 1 ] || e2e_fail "the first display has another viewer"
[ "$(xdotool getwindowname "$first_viewer")" = "Pelmora Help - Using Pelmora" ] ||
  e2e_fail "the first display's viewer turned to '$(xdotool getwindowname "$first_viewer")'"
e2e_focus "$E2E_FRAME"
xdotool key --delay 150 alt+o m d
wait_title "$FIRST" "$first_viewer" "Pelmora Help - Density Constants"
[ "$(xdotool getwindowpid "$first_viewer")" = "$first_pid" ] || e2e_fail "the first viewer was replaced"
[ "$(help_windows "$SECOND" | wc -l)" -eq 1 ] || e2e_fail "the second display has another viewer"

for viewer in "$FIRST $first_viewer" "$SECOND $second_viewer"; do
  set -- $viewer
  DISPLAY="$1" "$E2E_PYTHON" "$E2E_HERE/wm_close.py" "$2"
done
e2e_wait_gone "$first_viewer"
kill "$SECOND_PROGRAM_PID" 2>/dev/null || true
e2e_close_program "$E2E_FRAME"
