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
e2e_mdi_client "$E2E_FRAME"
read -r left top right bottom <<<"$E2E_MDI"

xdotool key --delay 100 alt+c Return Return
length="$(e2e_active_child)"
xdotool key --delay 100 alt+c Return Down Return
area="$(e2e_active_child "$length")"
xdotool key --delay 100 alt+c Return Down Down Return
e2e_active_child "$area" >/dev/null  # Volume

# An icon is 76 pixels wide; the bottom 30 rows of the client hold its title.
row_top=$((bottom - 30))
xdotool key --delay 150 alt+minus n
e2e_until_shown "Volume did not become an icon" "ink $left $row_top $((left + 75)) $bottom"
xdotool key ctrl+F6
[ "$(e2e_active_child)" = "$length" ] || e2e_fail "Ctrl+F6 from Volume's icon did not go to Length"
xdotool key --delay 150 alt+minus n
xdotool key --delay 150 alt+w t
e2e_until_shown "after Tile, the two icons are not both visible or Area does not fill the client" \
  "ink $left $row_top $((left + 75)) $bottom" \
  "ink $((left + 76)) $row_top $((left + 151)) $bottom" \
  "blank $((left + 160)) $row_top $right $bottom" \
  "ink $((right - 20)) $((top + 2)) $((right - 2)) $((top + 12))"
cp "$E2E_WORK/shot.png" "$E2E_LOG_DIR/$E2E_NAME-tiled.png"

# Length's icon is the first; a double click on its picture, 32 pixels high above a title of
# two lines, restores the window.
xdotool mousemove --sync $((left + 38)) $((bottom - 48)) click --repeat 2 --delay 80 1
# (Its outline runs on into Area's below it, so only the title bar's place is compared.)
restored="$(e2e_active_child)"
[ "${restored% *}" = "${length% *}" ] ||
  e2e_fail "a double click on Length's icon did not restore it where it was ($restored, not $length)"
e2e_until_shown "Volume's icon did not stay alone in the row" \
  "ink $left $row_top $((left + 75)) $bottom" \
  "blank $((left + 76)) $row_top $((left + 151)) $bottom"
e2e_close_program "$E2E_FRAME"
