#!/usr/bin/env bash
# Under a window manager: the decorated frame lies at (40, 40) with the outer size of the
# screen divided by 1.1, also after it was maximised and restored; About, "View - Print - Copy" and the COPY box over it are each
# transient for their owner's window and modal, offer the user no maximising or resizing,
# stay above their owner and active when the user clicks the frame or a taskbar activates
# it, and come through a request to minimise, maximise, enlarge or fill the screen as they
# were.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
[ -n "${E2E_WM:-}" ] || e2e_start_wm openbox

# 1280 x 1024 / 1.1, truncated.
e2e_start_program
e2e_wait_frame
e2e_outer_geometry "$E2E_FRAME"
[ "$OUTER_X,$OUTER_Y,$OUTER_WIDTH,$OUTER_HEIGHT" = "40,40,1163,930" ] ||
  e2e_fail "the decorated frame is $OUTER_WIDTH x $OUTER_HEIGHT at ($OUTER_X, $OUTER_Y)"

# e2e_wait_frame_outer WIDTH GEOMETRY MESSAGE: waits until the decorated frame is WIDTH wide,
# then until its outer rectangle is GEOMETRY (x,y,width,height) when that is given.
e2e_wait_frame_outer() {
  local tries=0
  while e2e_outer_geometry "$E2E_FRAME"; [ "$OUTER_WIDTH" != "$1" ]; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "$3"
    sleep 0.1; tries=$((tries + 1))
  done
  [ -z "$2" ] || [ "$OUTER_X,$OUTER_Y,$OUTER_WIDTH,$OUTER_HEIGHT" = "$2" ] || e2e_fail "$3"
}
# Maximised and restored, the frame is back where it was, at its size: the room made for
# the decoration is made once.
"$E2E_PYTHON" "$E2E_HERE/ewmh.py" maximize "$E2E_FRAME" || e2e_fail "could not maximise the frame"
e2e_wait_frame_outer 1280 "" "the frame was not maximised"
"$E2E_PYTHON" "$E2E_HERE/ewmh.py" restore "$E2E_FRAME" || e2e_fail "could not restore the frame"
e2e_wait_frame_outer 1163 "40,40,1163,930" \
  "restored, the frame is $OUTER_WIDTH x $OUTER_HEIGHT at ($OUTER_X, $OUTER_Y)"

# e2e_check_owned WINDOW OWNER WHAT: what the window manager reads of an owned modal window.
e2e_check_owned() {
  local window="$1" owner="$2" what="$3" transient actions hints
  transient="$(e2e_property "$window" WM_TRANSIENT_FOR)"
  [ -n "$transient" ] && [ "$((transient))" = "$owner" ] ||
    e2e_fail "$what is transient for '$transient', not for its owner $(printf '0x%x' "$owner")"
  e2e_property "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
    e2e_fail "$what does not carry the modal state"
  actions="$(e2e_property "$window" _NET_WM_ALLOWED_ACTIONS)"
  ! grep -q -e _NET_WM_ACTION_MAXIMIZE -e _NET_WM_ACTION_RESIZE <<<"$actions" ||
    e2e_fail "the window manager offers to maximise or resize $what: $actions"
  hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
  e2e_geometry "$window"
  grep -q "minimum size: $WIDTH by $HEIGHT" <<<"$hints" &&
    grep -q "maximum size: $WIDTH by $HEIGHT" <<<"$hints" ||
    e2e_fail "$what is not kept at its size $WIDTH x $HEIGHT: $hints"
}

# e2e_wait_active_on_top WINDOW MESSAGE: waits until the window is the active one, stacked
# above all others.
e2e_wait_active_on_top() {
  local tries=0
  until [ "$(e2e_top_window)" = "$1" ] &&
    [ "$(($(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# *//')))" = "$1" ]; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "$2"
    sleep 0.1; tries=$((tries + 1))
  done
}

# e2e_owner_activation_keeps_on_top WINDOW WHAT: a click on an empty part of the frame's
# MDI area, and the frame's activation as a taskbar asks for it, each leave the window on
# top of the stack and active.
e2e_owner_activation_keeps_on_top() {
  local window="$1" what="$2"
  e2e_outer_geometry "$E2E_FRAME"
  e2e_click $((OUTER_X + OUTER_WIDTH - 60)) $((OUTER_Y + OUTER_HEIGHT - 80))
  e2e_wait_active_on_top "$window" "after a click on the frame, $what is not the active window on top"
  import -window root "$E2E_LOG_DIR/$E2E_NAME-$(tr ' ' - <<<"$what").png"
  "$E2E_PYTHON" "$E2E_HERE/ewmh.py" activate "$E2E_FRAME" || e2e_fail "could not activate the frame"
  e2e_wait_active_on_top "$window" "after the frame was activated, $what is not the active window on top"
}

# e2e_requests_refused WINDOW WHAT: asked to minimise, maximise, fill the screen or take
# another size, the window stays shown at its size.
e2e_requests_refused() {
  local window="$1" what="$2" width height request i
  e2e_geometry "$window"
  width=$WIDTH height=$HEIGHT
  for request in minimize maximize fullscreen; do
    "$E2E_PYTHON" "$E2E_HERE/ewmh.py" "$request" "$window" || e2e_fail "could not send $request"
  done
  "$E2E_PYTHON" "$E2E_HERE/ewmh.py" resize "$window" 900 700 || e2e_fail "could not send resize"
  # A refused state is undone as soon as the window hears of it: look a few times.
  for i in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.1
    xwininfo -id "$window" | grep -q 'Map State: IsViewable' ||
      e2e_fail "$what is no longer shown after the window manager's requests"
    e2e_geometry "$window"
    [ "$WIDTH x $HEIGHT" = "$width x $height" ] ||
      e2e_fail "$what became $WIDTH x $HEIGHT from $width x $height"
    ! e2e_property "$window" _NET_WM_STATE | grep -q -e HIDDEN -e MAXIMIZED -e FULLSCREEN ||
      e2e_fail "$what is in the state $(e2e_property "$window" _NET_WM_STATE)"
  done
}

xdotool key --delay 150 alt+h Return
about="$(e2e_wait_window '^About Pelmora$')"
e2e_check_owned "$about" "$E2E_FRAME" "the About box"
e2e_owner_activation_keeps_on_top "$about" "the About box"
e2e_requests_refused "$about" "the About box"
e2e_close_by_key "$about" Return

e2e_open_length "$E2E_FRAME"
e2e_locate "$E2E_FRAME"
e2e_open_result 1
e2e_check_owned "$E2E_DIALOG" "$E2E_FRAME" "the result dialog"
e2e_owner_activation_keeps_on_top "$E2E_DIALOG" "the result dialog"
e2e_requests_refused "$E2E_DIALOG" "the result dialog"

e2e_dialog_button "$E2E_DIALOG" 159 132 32 20  # Copy
box="$(e2e_wait_window '^COPY$')"
e2e_check_owned "$box" "$E2E_DIALOG" "the COPY box"
e2e_owner_activation_keeps_on_top "$box" "the COPY box"
e2e_requests_refused "$box" "the COPY box"
e2e_close_by_key "$box" Return

e2e_close_by_key "$E2E_DIALOG" Escape
e2e_close_program "$E2E_FRAME"
