#!/usr/bin/env bash
# The help viewer, opened from the Help menu, lies wholly on the screen; moved and closed,
# it opens again where the user left it.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

# e2e_open_using: Help, "Using Pelmora" from the keyboard; sets VIEWER to its window.
e2e_open_using() {
  e2e_focus "$E2E_FRAME"
  xdotool key --delay 150 alt+h u
  VIEWER="$(e2e_wait_window '^Pelmora Help')"
}

# e2e_viewer_settled: waits until the viewer has stopped moving and sets OUTER_* to it.
e2e_viewer_settled() {
  local before="" now tries=0
  while :; do
    e2e_outer_geometry "$VIEWER"
    now="$OUTER_X,$OUTER_Y,$OUTER_WIDTH,$OUTER_HEIGHT"
    [ "$now" = "$before" ] && return 0
    before="$now"
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the viewer keeps moving"
    sleep 0.2; tries=$((tries + 1))
  done
}

e2e_start_program
e2e_wait_frame
e2e_open_using
e2e_viewer_settled
e2e_log "the viewer opened at $OUTER_X,$OUTER_Y, $OUTER_WIDTH x $OUTER_HEIGHT"
[ "$OUTER_X" -ge 0 ] && [ "$OUTER_Y" -ge 0 ] && [ $((OUTER_X + OUTER_WIDTH)) -le 1280 ] &&
  [ $((OUTER_Y + OUTER_HEIGHT)) -le 1024 ] ||
  e2e_fail "the viewer is not wholly on the 1280 x 1024 screen"
import -window root "$E2E_LOG_DIR/$E2E_NAME-opened.png"

# The user moves it to the top left and makes it smaller, then closes it.
xdotool windowsize --sync "$VIEWER" 600 450 || e2e_fail "could not resize the viewer"
xdotool windowmove --sync "$VIEWER" 30 50 || e2e_fail "could not move the viewer"
e2e_viewer_settled
left="$OUTER_X,$OUTER_Y,$OUTER_WIDTH,$OUTER_HEIGHT"
e2e_log "left at $left"
"$E2E_PYTHON" "$E2E_HERE/wm_close.py" "$VIEWER" || e2e_fail "could not close the viewer"
e2e_wait_gone "$VIEWER"
# The viewer ends with its window: it keeps the place and stops listening for requests.
tries=0
until [ -s "$XDG_CONFIG_HOME/pelmora/help.ini" ] && ! compgen -G "$XDG_RUNTIME_DIR/pelmora-help-*" >/dev/null; do
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] ||
    e2e_fail "the viewer did not end, or kept no place in pelmora/help.ini"
  sleep 0.1; tries=$((tries + 1))
done

e2e_open_using
e2e_viewer_settled
[ "$OUTER_X,$OUTER_Y,$OUTER_WIDTH,$OUTER_HEIGHT" = "$left" ] ||
  e2e_fail "the viewer reopened at $OUTER_X,$OUTER_Y, $OUTER_WIDTH x $OUTER_HEIGHT, not at $left"
"$E2E_PYTHON" "$E2E_HERE/wm_close.py" "$VIEWER"
e2e_wait_gone "$VIEWER"
e2e_close_program "$E2E_FRAME"
