#!/usr/bin/env bash
# Minimised unit windows are icons in the row along the bottom of the MDI client, and Tile
# leaves that row to them: Length, Area and Volume open, Volume and Length minimised through
# their system menus (Alt+-, Minimize) with Ctrl+F6 between, then Window, Tile: Area fills
# the client above two icons. A double click on Length's icon brings its window back where
# it was, and one icon stays.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_program
e2e_wait_frame
e2e_focus "$E2E_FRAME"
e2e_geometry "$E2E_FRAME"

shot() { import -window root "$E2E_WORK/shot.png"; }
pixels() { "$E2E_PYTHON" "$E2E_HERE/pixels.py" "$E2E_WORK/shot.png" "$@"; }
shot
client_top="$(pixels client-top "$X" "$Y" "$WIDTH")" || e2e_fail "no toolbar in the frame"
mdi=("$X" $((client_top + 38)) $((X + WIDTH - 1)) $((Y + HEIGHT - 22 - 1)))
read -r left top right bottom <<<"${mdi[*]}"

# until_shown MESSAGE CHECK...: takes screenshots until every CHECK ("blank|ink L T R B")
# holds of the same one.
until_shown() {
  local message="$1" tries=0 check ok
  shift
  while :; do
    shot
    ok=1
    for check in "$@"; do
      # shellcheck disable=SC2086
      pixels $check >/dev/null 2>&1 || { ok=0; break; }
    done
    [ "$ok" -eq 1 ] && return 0
    [ $tries -lt $((E2E_TIMEOUT * 4)) ] || e2e_fail "$message"
    sleep 0.25; tries=$((tries + 1))
  done
}

active() {
  local tries=0 rect
  while :; do
    shot
    rect="$(pixels active-child "${mdi[@]}" 2>/dev/null || true)"
    if [ -n "$rect" ] && [ "$rect" != "${1:-}" ]; then echo "$rect"; return 0; fi
    [ $tries -lt $((E2E_TIMEOUT * 4)) ] || e2e_fail "no other active window than '${1:-}'"
    sleep 0.25; tries=$((tries + 1))
  done
}

xdotool key --delay 100 alt+c Return Return
length="$(active)"
xdotool key --delay 100 alt+c Return Down Return
area="$(active "$length")"
xdotool key --delay 100 alt+c Return Down Down Return
volume="$(active "$area")"

# An icon is 76 pixels wide; the bottom 30 rows of the client hold its title.
row_top=$((bottom - 30))
xdotool key --delay 150 alt+minus n
until_shown "Volume did not become an icon" "ink $left $row_top $((left + 75)) $bottom"
xdotool key ctrl+F6
[ "$(active)" = "$length" ] || e2e_fail "Ctrl+F6 from Volume's icon did not go to Length"
xdotool key --delay 150 alt+minus n
xdotool key --delay 150 alt+w t
until_shown "after Tile, the two icons are not both visible or Area does not fill the client" \
  "ink $left $row_top $((left + 75)) $bottom" \
  "ink $((left + 76)) $row_top $((left + 151)) $bottom" \
  "blank $((left + 160)) $row_top $right $bottom" \
  "ink $((right - 20)) $((top + 2)) $((right - 2)) $((top + 12))"
cp "$E2E_WORK/shot.png" "$E2E_LOG_DIR/$E2E_NAME-tiled.png"

# Length's icon is the first; a double click on its picture, 32 pixels high above a title of
# two lines, restores the window.
xdotool mousemove --sync $((left + 38)) $((bottom - 48)) click --repeat 2 --delay 80 1
# (Its outline runs on into Area's below it, so only the title bar's place is compared.)
restored="$(active)"
[ "${restored% *}" = "${length% *}" ] ||
  e2e_fail "a double click on Length's icon did not restore it where it was ($restored, not $length)"
until_shown "Volume's icon did not stay alone in the row" \
  "ink $left $row_top $((left + 75)) $bottom" \
  "blank $((left + 76)) $row_top $((left + 151)) $bottom"
e2e_close_program "$E2E_FRAME"
