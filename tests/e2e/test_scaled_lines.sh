#!/usr/bin/env bash
# At a fractional scale factor (E2E_QT_SCALE, 1.25 or 1.5) every one-pixel line of the
# frame is on the screen: the toolbar's border and its three outlines, the input field's
# border and the status bar's border and bevel.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
export QT_SCALE_FACTOR="${E2E_QT_SCALE:?the scale factor to test}"

e2e_start_program
e2e_wait_frame
e2e_geometry "$E2E_FRAME"
tries=0
until import -window root "$E2E_WORK/frame.png" &&
  "$E2E_PYTHON" "$E2E_HERE/pixels.py" "$E2E_WORK/frame.png" outlines "$X" "$Y" "$WIDTH" \
    "$HEIGHT" "$QT_SCALE_FACTOR" 2>"$E2E_WORK/outlines.txt"; do
  [ $tries -lt $((E2E_TIMEOUT * 4)) ] ||
    e2e_fail "lines are missing at scale $QT_SCALE_FACTOR: $(cat "$E2E_WORK/outlines.txt")"
  sleep 0.25; tries=$((tries + 1))
done
cp "$E2E_WORK/frame.png" "$E2E_LOG_DIR/$E2E_NAME.png"
e2e_close_program "$E2E_FRAME"
