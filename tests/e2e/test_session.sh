#!/usr/bin/env bash
# The session reopens as it was, under a window manager. A first start shows the start-up
# (the frame's size from the screen's, "1.0", no unit window). Then Length, Area and Volume
# open, Volume is minimised, the frame moved and a value typed, and the program ends by its
# close box, by Alt+F4 and by SIGTERM in turn: each time the next start shows the frame where
# it was, and what it writes when it is closed at once is what the run before wrote (the
# same windows, places, states and value). --no-restore starts as a first start does.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
[ -n "${E2E_WM:-}" ] || e2e_start_wm openbox
data="$E2E_WORK/data"
cp -r "$E2E_DATA_DIR" "$data"
ini="$XDG_CONFIG_HOME/pelmora/pelmora.ini"

# end_program ROUTE: ends the running program by ROUTE and checks it ends with status 0.
end_program() {
  case "$1" in
    close-box) e2e_close_program "$E2E_FRAME"; return ;;
    alt-f4) e2e_focus "$E2E_FRAME"; xdotool key alt+F4 ;;
    sigterm) kill -TERM "$E2E_PROGRAM_PID" ;;
  esac
  e2e_wait_program_end "by $1"
}

# value_of SECTION KEY: the entry as the program wrote it.
value_of() {
  sed -n "/^\[$1\]\$/,/^\[/s/^$2=//p" "$ini"
}

frame_outer() {
  e2e_outer_geometry "$E2E_FRAME"
  echo "$OUTER_X $OUTER_Y $OUTER_WIDTH $OUTER_HEIGHT"
}

for route in close-box alt-f4 sigterm; do
  e2e_log "arranged, then ended by $route"
  e2e_start_program "$data"
  e2e_wait_frame
  # 1280 x 1024 divided by 1.1.
  read -r _ _ w h <<<"$(frame_outer)"
  [ "$w $h" = "1163 930" ] || e2e_fail "a first start's frame is $w x $h, not 1163 x 930"
  e2e_open_length "$E2E_FRAME"
  e2e_locate "$E2E_FRAME"
  [ "$(xdotool getwindowname "$E2E_FRAME")" = "PELMORA Windows Conversion" ] || e2e_fail "no frame"
  xdotool key --delay 100 alt+c Return Down Return
  xdotool key --delay 100 alt+c Return Down Down Return
  sleep 0.3
  xdotool key --delay 150 alt+minus n
  e2e_enter_value 12.5
  xdotool windowmove --sync "$E2E_FRAME" 60 30 || e2e_fail "could not move the frame"
  sleep 0.5
  before="$(frame_outer)"
  end_program "$route"
  [ -f "$ini" ] || e2e_fail "ended by $route, the program wrote no $ini"
  cp "$ini" "$E2E_WORK/first.ini"
  [ "$(value_of Frame Windows)" = 3 ] || e2e_fail "not three windows written: $(cat "$ini")"
  [ "$(value_of Frame Input)" = 12.5 ] || e2e_fail "the value was not written: $(cat "$ini")"
  [ "$(value_of Window1 Name)" = Length ] && [ "$(value_of Window3 State)" = minimized ] ||
    e2e_fail "the stack or Volume's state was not written: $(cat "$ini")"

  E2E_KEEP_SESSION=1 e2e_start_program "$data"
  e2e_wait_frame
  sleep 1
  after="$(frame_outer)"
  [ "$after" = "$before" ] || e2e_fail "the frame came back at $after, not at $before"
  end_program close-box
  diff -u "$E2E_WORK/first.ini" "$ini" >&2 ||
    e2e_fail "started again after $route, the program did not come back as it was"
done

e2e_log "--no-restore"
(cd "$data" && exec "$E2E_PROGRAM" --no-restore) >"$E2E_WORK/program.log" 2>&1 &
E2E_PROGRAM_PID=$!
e2e_wait_frame
sleep 1
read -r _ _ w h <<<"$(frame_outer)"
[ "$w $h" = "1163 930" ] || e2e_fail "--no-restore's frame is $w x $h, not 1163 x 930"
end_program close-box
[ "$(value_of Frame Windows)" = 0 ] && [ "$(value_of Frame Input)" = 1.0 ] ||
  e2e_fail "--no-restore brought windows or a value back: $(cat "$ini")"
