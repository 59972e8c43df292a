#!/usr/bin/env bash
# Under a dark desktop palette (qt6ct's "darker" scheme) the program's windows keep the
# system colours the program and its controls paint with: the toolbar's prompt, the unit names
# of the Length window and the result dialog's title show the same text, in the same colours,
# as under the default palette. Skipped (status 77) without qt6ct.
source "$(dirname "$0")/e2e_lib.sh"

theme_plugin="$(find /usr/lib -path '*/qt6/plugins/platformthemes/libqt6ct.so' -print -quit 2>/dev/null)"
if [ -z "$theme_plugin" ] || [ ! -f /usr/share/qt6ct/colors/darker.conf ]; then
  e2e_log "SKIPPED: qt6ct is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
e2e_setup

# shoot NAME: the program started in the current environment, its Length window and the
# result of a click on metre in one screenshot, $E2E_WORK/NAME.png, and the places of the
# texts compared in $E2E_WORK/NAME.pos.
shoot() {
  e2e_start_in_length
  e2e_open_result 0
  e2e_geometry "$E2E_DIALOG"
  # Two screenshots alike in a row: the windows have painted.
  local tries=0
  import -window root "$E2E_WORK/$1.png"
  while sleep 0.3 && import -window root "$E2E_WORK/$1.next.png" &&
    ! cmp -s "$E2E_WORK/$1.png" "$E2E_WORK/$1.next.png"; do
    mv "$E2E_WORK/$1.next.png" "$E2E_WORK/$1.png"
    [ $tries -lt $((E2E_TIMEOUT * 3)) ] || e2e_fail "the screen does not settle"
    tries=$((tries + 1))
  done
  # Toolbar prompt at 25,10 (225 x 18) of the frame's client area; the unit names right of
  # the buttons' marks, 240 x 28 at 20,22 and 265,22, ten rows each; the dialog's title,
  # 159 x 9 dialog units at 68,6 of its 302 x 173.
  {
    echo "prompt $((CLIENT_X + 25)) $((CLIENT_Y + 10)) $((CLIENT_X + 249)) $((CLIENT_Y + 27))"
    echo "units $((CHILD_X + 40)) $((CHILD_Y + 22)) $((CHILD_X + 504)) $((CHILD_Y + 301))"
    echo "title $((X + 68 * WIDTH / 302)) $((Y + 6 * HEIGHT / 173)) $((X + 227 * WIDTH / 302)) $((Y + 15 * HEIGHT / 173))"
  } >"$E2E_WORK/$1.pos"
  e2e_close_by_key "$E2E_DIALOG" Escape
  e2e_close_program "$E2E_FRAME"
}

unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
shoot default

mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF
export QT_QPA_PLATFORMTHEME=qt6ct
shoot darker

"$E2E_PYTHON" "$E2E_HERE/palette_regions.py" "$E2E_WORK/default.png" "$E2E_WORK/default.pos" \
  "$E2E_WORK/darker.png" "$E2E_WORK/darker.pos" 2>"$E2E_WORK/regions.txt" || {
  cp "$E2E_WORK/darker.png" "$E2E_LOG_DIR/$E2E_NAME-darker.png"
  cp "$E2E_WORK/default.png" "$E2E_LOG_DIR/$E2E_NAME-default.png"
  e2e_fail "$(cat "$E2E_WORK/regions.txt")"
}
