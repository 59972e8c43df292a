# Shared steps of the end-to-end tests: a private X server, a private home, the program
# started in a copy of its data folder, windows found by name, and a screenshot next to the
# test's log when a step fails. Every wait is bounded. Sourced by the test scripts.
#
# The caller sets E2E_NAME (the test's name) and E2E_LOG_DIR (where its log and failure
# screenshot go) and, for e2e_start_program, E2E_PROGRAM and E2E_DATA_DIR. With E2E_WM set
# (to "openbox"), e2e_setup also starts that window manager; a test that needs one whatever
# its registration says calls e2e_start_wm openbox itself after e2e_setup.

set -euo pipefail

E2E_HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
E2E_PYTHON=/usr/bin/python3
E2E_TIMEOUT="${E2E_TIMEOUT:-15}"
E2E_PROGRAM_PID=""
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_RUN_AS=()
# The program's own positions are in its pixels; with QT_SCALE_FACTOR each is that many
# pixels of the X server. Set E2E_SCALE to the same whole number.
E2E_SCALE="${E2E_SCALE:-1}"

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

e2e_fail() {
  e2e_log "FAILED: $*"
  if [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$E2E_LOG_DIR"
    import -display "$DISPLAY" -window root "$E2E_LOG_DIR/$E2E_NAME-failure.png" 2>/dev/null &&
      e2e_log "screenshot: $E2E_LOG_DIR/$E2E_NAME-failure.png"
  fi
  if [ -n "$E2E_PROGRAM_PID" ] && [ -f "$E2E_WORK/program.log" ]; then
    e2e_log "program output:"
    sed 's/^/    /' "$E2E_WORK/program.log" >&2 || true
  fi
  if [ -s "${E2E_WORK:-}/wm.log" ]; then
    e2e_log "window manager output:"
    sed 's/^/    /' "$E2E_WORK/wm.log" >&2 || true
  fi
  if [ -s "${E2E_WORK:-}/xvfb.log" ]; then
    e2e_log "X server output:"
    sed 's/^/    /' "$E2E_WORK/xvfb.log" >&2 || true
  fi
  exit 1
}

e2e_cleanup() {
  if [ -n "$E2E_PROGRAM_PID" ] && kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
    kill "$E2E_PROGRAM_PID" 2>/dev/null || true
    wait "$E2E_PROGRAM_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_WM_PID" ]; then
    kill "$E2E_WM_PID" 2>/dev/null || true
    wait "$E2E_WM_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "${E2E_WORK:-}" ]; then
    chmod -R u+w "$E2E_WORK" 2>/dev/null || true  # a test may leave folders read-only
    rm -rf "$E2E_WORK"
  fi
}

# A private work folder with home, configuration and runtime folders, and an X server of its
# own on the first free display (Xvfb picks it and reports it through -displayfd). The server
# admits the clients that show its cookie, whoever runs them, rather than leaving local users
# to its default access rules, which differ between machines. -noreset: by default the server
# resets when its last client leaves, and a client connecting meanwhile (the next program a
# test starts, on a loaded machine) is refused.
e2e_setup() {
  mkdir -p "$E2E_LOG_DIR"
  rm -f "$E2E_LOG_DIR/$E2E_NAME-failure.png"
  E2E_WORK="$(mktemp -d "${TMPDIR:-/tmp}/pelmora-e2e-$E2E_NAME.XXXXXX")"
  trap e2e_cleanup EXIT
  chmod 755 "$E2E_WORK"
  mkdir -p "$E2E_WORK/home" "$E2E_WORK/config" "$E2E_WORK/runtime"
  chmod 700 "$E2E_WORK/runtime"
  export HOME="$E2E_WORK/home" XDG_CONFIG_HOME="$E2E_WORK/config"
  export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
  export QT_QPA_PLATFORM=xcb
  if [ "$E2E_SCALE" -ne 1 ]; then export QT_SCALE_FACTOR="$E2E_SCALE"; else unset QT_SCALE_FACTOR; fi
  export XAUTHORITY="$E2E_WORK/Xauthority"
  "$E2E_PYTHON" "$E2E_HERE/x_cookie.py" "$XAUTHORITY" || e2e_fail "could not write the X cookie"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
    9>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local waited=0
  while [ ! -s "$E2E_WORK/display" ]; do
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || { cat "$E2E_WORK/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
    [ $waited -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "Xvfb reported no display"
    sleep 0.1; waited=$((waited + 1))
  done
  export DISPLAY=":$(head -n1 "$E2E_WORK/display")"
  # The server names its display before it takes connections.
  waited=0
  until xdpyinfo >/dev/null 2>&1; do
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb ended before it took connections"
    [ $waited -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "Xvfb takes no connections on $DISPLAY"
    sleep 0.1; waited=$((waited + 1))
  done
  e2e_log "X server on $DISPLAY"
  [ -z "${E2E_WM:-}" ] || e2e_start_wm "$E2E_WM"
}

# e2e_start_wm openbox: starts the window manager on the test's X server, with its packaged
# configuration, and returns once it manages the screen: a window manager announces that by
# naming its check window in _NET_SUPPORTING_WM_CHECK on the root window. Sets E2E_WM.
e2e_start_wm() {
  local tries=0
  [ -z "$E2E_WM_PID" ] || e2e_fail "a window manager is already running"
  case "$1" in
    openbox) openbox --sm-disable >"$E2E_WORK/wm.log" 2>&1 & ;;
    *) e2e_fail "e2e_start_wm: unknown window manager '$1'" ;;
  esac
  E2E_WM_PID=$!
  E2E_WM="$1"
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id # 0x'; do
    kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "$1 did not start"
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "$1 did not take the screen"
    sleep 0.1; tries=$((tries + 1))
  done
  e2e_log "$1 manages $DISPLAY"
}

# e2e_run_as USER GROUP: runs the program as another user, for tests of an installed tree.
# Returns 1, the program left to the current user, with what an X client said, when that
# user cannot reach the X server.
e2e_run_as() {
  local as=(setpriv "--reuid=$1" "--regid=$2" --clear-groups)
  chown -R "$1:$2" "$E2E_WORK/home" "$E2E_WORK/config" "$E2E_WORK/runtime" "$XAUTHORITY"
  if ! "${as[@]}" xdpyinfo >/dev/null 2>"$E2E_WORK/xdpyinfo.log"; then
    e2e_log "$1 cannot reach the X server on $DISPLAY:"
    sed 's/^/    /' "$E2E_WORK/xdpyinfo.log" >&2
    ls -la /tmp/.X11-unix >&2 || true
    return 1
  fi
  E2E_RUN_AS=("${as[@]}")
}

# e2e_install BUILD_DIR: cmake --install of the build into E2E_PREFIX, a folder of the work.
e2e_install() {
  E2E_PREFIX="$E2E_WORK/prefix"
  cmake --install "$1" --prefix "$E2E_PREFIX" >"$E2E_WORK/install.log" ||
    { cat "$E2E_WORK/install.log" >&2; e2e_fail "cmake --install failed"; }
}

# e2e_start_program [DATA_DIR]: starts $E2E_PROGRAM in a copy of the data folder (where the
# program finds plmr.dat in its working directory), or in DATA_DIR itself when given. Each
# start is a first start: the session an earlier start of the test left in pelmora.ini is
# removed, unless E2E_KEEP_SESSION is set.
e2e_start_program() {
  local data="${1:-}"
  [ -n "${E2E_KEEP_SESSION:-}" ] || rm -f "$XDG_CONFIG_HOME/pelmora/pelmora.ini"
  if [ -z "$data" ]; then
    data="$E2E_WORK/data"
    cp -r "$E2E_DATA_DIR" "$data"
  fi
  (cd "$data" && exec "${E2E_RUN_AS[@]}" "$E2E_PROGRAM") >"$E2E_WORK/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
  e2e_log "started $E2E_PROGRAM (pid $E2E_PROGRAM_PID) in $data"
}

# e2e_wait_window REGEX: the id of the first window whose name matches, once it is mapped.
e2e_wait_window() {
  local pattern="$1" id="" tries=0
  while :; do
    id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    if [ -n "$E2E_PROGRAM_PID" ] && ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
      e2e_fail "the program ended while waiting for a window named '$pattern'"
    fi
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "no window named '$pattern'"
    sleep 0.1; tries=$((tries + 1))
  done
}

# e2e_wait_gone ID: waits until the window is no longer mapped.
e2e_wait_gone() {
  local id="$1" tries=0
  while xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id"; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "window $id is still open"
    sleep 0.1; tries=$((tries + 1))
  done
}

# e2e_geometry ID: sets X, Y (on the screen), WIDTH, HEIGHT of a top-level window, its own
# area without a window manager's decoration. Read with xwininfo: xdotool adds the offset
# inside a window manager's frame twice.
e2e_geometry() {
  eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-\?[0-9]*\)$/X=\1/p
    s/^ *Absolute upper-left Y: *\(-\?[0-9]*\)$/Y=\1/p
    s/^ *Width: *\([0-9]*\)$/WIDTH=\1/p
    s/^ *Height: *\([0-9]*\)$/HEIGHT=\1/p')"
}

# e2e_outer_geometry ID: sets OUTER_X, OUTER_Y, OUTER_WIDTH, OUTER_HEIGHT of a top-level
# window with the frame a window manager put around it (_NET_FRAME_EXTENTS: left, right,
# top, bottom); without one, its own area.
e2e_outer_geometry() {
  local extents left=0 right=0 top=0 bottom=0
  e2e_geometry "$1"
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^.* = //p' | tr -d ' ')"
  [ -z "$extents" ] || IFS=, read -r left right top bottom <<<"$extents"
  OUTER_X=$((X - left)) OUTER_Y=$((Y - top))
  OUTER_WIDTH=$((WIDTH + left + right)) OUTER_HEIGHT=$((HEIGHT + top + bottom))
}

# e2e_property ID NAME: the value of a window property as xprop prints it, empty when unset.
e2e_property() {
  xprop -id "$1" "$2" | sed -n 's/^[^=:]*\(: window id # \| = \)//p'
}

# e2e_top_window: the window the window manager stacks above all others.
e2e_top_window() {
  printf '%d\n' "$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, *//; s/.*# *//')"
}

e2e_focus() {
  timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$1" ||
    e2e_fail "window $1 did not take the focus"
}

e2e_click() {
  xdotool mousemove --sync "$1" "$2" click 1
}

# e2e_close_program: closes the frame as a window manager's close button does and checks
# that the program ends by itself with exit status 0.
e2e_close_program() {
  "$E2E_PYTHON" "$E2E_HERE/wm_close.py" "$1" || e2e_fail "could not ask the frame to close"
  e2e_wait_program_end "after its frame was closed"
}

# e2e_wait_program_end WHEN: waits for the program to end by itself and checks its exit status
# is 0; WHEN says after what, in the failure.
e2e_wait_program_end() {
  local tries=0 status=0
  while kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the program did not end $1"
    sleep 0.1; tries=$((tries + 1))
  done
  wait "$E2E_PROGRAM_PID" || status=$?
  # Its output goes with the failure (a sanitizer's report, say).
  [ "$status" -eq 0 ] || e2e_fail "the program ended $1 with status $status"
  E2E_PROGRAM_PID=""
  e2e_log "the program ended with status 0"
}

# Positions of the program's windows, found from a screenshot (locate.py): sets CLIENT_X,
# CLIENT_Y (the frame's client area) and CHILD_X, CHILD_Y (the first unit window's). The
# unit window is an MDI child, not a window of the X server, so this waits until its title
# bar shows at the top of the MDI area.
e2e_locate() {
  local frame="$1" tries=0 found
  e2e_geometry "$frame"
  while :; do
    import -window root "$E2E_WORK/locate.png"
    if found="$("$E2E_PYTHON" "$E2E_HERE/locate.py" "$E2E_WORK/locate.png" "$X" "$Y" "$E2E_SCALE" 2>/dev/null)"; then
      read -r CLIENT_X CLIENT_Y CHILD_X CHILD_Y <<<"$found"
      [ $((CHILD_Y - CLIENT_Y - 38 * E2E_SCALE)) -lt $((60 * E2E_SCALE)) ] && return 0
    fi
    [ $tries -lt $((E2E_TIMEOUT * 4)) ] || e2e_fail "no unit window in the frame"
    sleep 0.25; tries=$((tries + 1))
  done
}

# e2e_wait_frame: waits for the program's frame and sets E2E_FRAME to it.
e2e_wait_frame() {
  E2E_FRAME="$(e2e_wait_window '^PELMORA Windows Conversion$')"
}

# The first dimension command through the keyboard: Alt+C, Enter on Length, Enter on Length.
e2e_open_length() {
  local frame="$1"
  e2e_focus "$frame"
  xdotool key --delay 150 alt+c Return Return
}

# e2e_start_in_length [DATA_DIR]: e2e_start_program, then the frame (E2E_FRAME) with its
# Length window open and located.
e2e_start_in_length() {
  e2e_start_program "$@"
  e2e_wait_frame
  e2e_open_length "$E2E_FRAME"
  e2e_locate "$E2E_FRAME"
}

# e2e_fail_if_shown REGEX MESSAGE: fails when a window whose name matches is mapped now.
e2e_fail_if_shown() {
  if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then
    e2e_fail "$2"
  fi
}

# e2e_enter_value TEXT: types into the toolbar's input field (250,6, 100 x 25 in the
# toolbar, which fills the top of the frame's client area).
e2e_enter_value() {
  e2e_click $((CLIENT_X + (250 + 50) * E2E_SCALE)) $((CLIENT_Y + (6 + 12) * E2E_SCALE))
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 -- "$1"
}

# e2e_click_unit I: clicks the radio button of unit I (240 x 28 at 20, 22 + 28 I for the
# first ten, at 265 for the next ten, in the unit window's client area), on its check mark
# at the left: a click right of a short unit name does not reach the button.
e2e_click_unit() {
  local i="$1" x=20 row="$1"
  if [ "$i" -ge 10 ]; then x=265; row=$((i - 10)); fi
  e2e_click $((CHILD_X + (x + 8) * E2E_SCALE)) $((CHILD_Y + (22 + 28 * row + 14) * E2E_SCALE))
}

# e2e_dialog_button ID X Y W H: clicks a dialog control given in dialog units; the dialog
# "VIEW" is 302 x 173 units, so its window's size gives the unit's size in pixels.
e2e_dialog_button() {
  local dialog="$1" x="$2" y="$3" w="$4" h="$5"
  e2e_geometry "$dialog"
  e2e_click $((X + (2 * x + w) * WIDTH / 604)) $((Y + (2 * y + h) * HEIGHT / 346))
}

# e2e_open_result UNIT [VALUE]: types VALUE into the input field when given, clicks unit UNIT
# of the Length window and sets E2E_DIALOG to the result dialog that opens.
e2e_open_result() {
  [ -z "${2:-}" ] || e2e_enter_value "$2"
  e2e_click_unit "$1"
  E2E_DIALOG="$(e2e_wait_window '^View - Print - Copy$')"
}

# e2e_close_by_key WINDOW KEY: the key, pressed in a dialog or box, closes it.
e2e_close_by_key() {
  e2e_focus "$1"
  xdotool key "$2"
  e2e_wait_gone "$1"
}

# e2e_copy_in_dialog: in the result dialog that opens, Tab, Tab, Tab, Space is Copy (see
# test_dialog_keys.sh); confirms its box. Sets E2E_DIALOG.
e2e_copy_in_dialog() {
  E2E_DIALOG="$(e2e_wait_window '^View - Print - Copy$')"
  e2e_focus "$E2E_DIALOG"
  xdotool key --delay 100 Tab Tab Tab space
  e2e_confirm COPY
}

# e2e_confirm CAPTION: waits for the message box with that caption and presses its OK.
e2e_confirm() {
  local box
  box="$(e2e_wait_window "^$1\$")"
  e2e_close_by_key "$box" Return
}

# e2e_expect_lines UNIT VALUE [PLMR_DAT]: the Length lines of UNIT for VALUE worked out from
# plmr.dat (the data folder's by default), in $E2E_WORK/expected.txt.
e2e_expect_lines() {
  "$E2E_PYTHON" "$E2E_HERE/expected_lines.py" "${3:-$E2E_DATA_DIR/plmr.dat}" 0 "$1" "$2" \
    >"$E2E_WORK/expected.txt"
}

# e2e_copy_by_keys UNIT VALUE: Copy by the keyboard in the result dialog that opens; the
# clipboard must then hold the Length lines of UNIT for VALUE. Escape closes the dialog again.
e2e_copy_by_keys() {
  e2e_copy_in_dialog
  e2e_expect_lines "$1" "$2"
  e2e_check_clipboard "the copied lines are not those of unit $1 for $2"
  e2e_close_by_key "$E2E_DIALOG" Escape
}

# e2e_check_clipboard MESSAGE: the clipboard, read as another X client reads it (the program
# holds it while it runs), holds the lines of $E2E_WORK/expected.txt; MESSAGE when not.
e2e_check_clipboard() {
  timeout "$E2E_TIMEOUT" xclip -o -selection clipboard >"$E2E_WORK/clipboard.txt" ||
    e2e_fail "xclip could not read the clipboard"
  diff -u "$E2E_WORK/expected.txt" "$E2E_WORK/clipboard.txt" >&2 || e2e_fail "$1"
}

# e2e_use_pdf_printer DEVICE: a win.ini whose default printer, named DEVICE, is the PDF
# driver writing to E2E_PDF.
e2e_use_pdf_printer() {
  E2E_PDF="$E2E_WORK/out/printout.pdf"
  mkdir -p "$E2E_WORK/out"
  printf '[windows]\r\ndevice=%s,PDF,%s\r\n' "$1" "$E2E_PDF" >"$E2E_WORK/win.ini"
  export PELMORA_WIN_INI="$E2E_WORK/win.ini"
}

# e2e_print_pdf: Print in the result dialog E2E_DIALOG, its confirmation dismissed (the
# document ends then), and a wait until E2E_PDF is a whole PDF.
e2e_print_pdf() {
  local tries=0
  e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
  e2e_confirm PRINT
  until [ -s "$E2E_PDF" ] && pdfinfo "$E2E_PDF" >/dev/null 2>&1; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "no PDF at $E2E_PDF"
    sleep 0.1; tries=$((tries + 1))
  done
}

# e2e_check_printout NO_PDF LACKS_LINE: waits for E2E_PDF, whose text must hold the last line
# of $E2E_WORK/expected.txt; each message for the failure it names.
e2e_check_printout() {
  local tries=0
  until [ -s "$E2E_PDF" ] && pdftotext "$E2E_PDF" "$E2E_WORK/printed.txt" 2>/dev/null; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "$1"
    sleep 0.1; tries=$((tries + 1))
  done
  grep -qF "$(tail -n1 "$E2E_WORK/expected.txt" | tr -s ' ' | sed 's/^ //')" \
    <(tr -s ' ' <"$E2E_WORK/printed.txt") || e2e_fail "$2"
}

# MDI children are not windows of the X server: they are read from screenshots (pixels.py).

# e2e_pixels QUESTION ARGS...: asks pixels.py about the last e2e_shot.
e2e_shot() { import -window root "$E2E_WORK/shot.png"; }
e2e_pixels() { "$E2E_PYTHON" "$E2E_HERE/pixels.py" "$E2E_WORK/shot.png" "$@"; }

# e2e_mdi_client FRAME: sets E2E_MDI to the frame's MDI client on the screen, "LEFT TOP
# RIGHT BOTTOM" inclusive: between the toolbar (38 high) and the status bar (22). A frame
# just mapped may not be painted yet (a slow build, a loaded machine): it is sampled once its
# toolbar, input field and status bar are all drawn.
e2e_mdi_client() {
  local top
  e2e_geometry "$1"
  e2e_until_shown "the frame was not painted in time" "outlines $X $Y $WIDTH $HEIGHT $E2E_SCALE"
  top="$(e2e_pixels client-top "$X" "$Y" "$WIDTH")" || e2e_fail "no toolbar in the frame"
  E2E_MDI="$X $((top + 38)) $((X + WIDTH - 1)) $((Y + HEIGHT - 22 - 1))"
  e2e_log "MDI client $E2E_MDI"
}

# e2e_active_child [RECT]: the rectangle of the active MDI child (its title bar and frame)
# once there is one other than RECT, the same in two screenshots in a row: a child being
# painted (a slow build) shows part of its frame first.
e2e_active_child() {
  local tries=0 rect last=""
  while :; do
    e2e_shot
    # shellcheck disable=SC2086
    rect="$(e2e_pixels active-child $E2E_MDI 2>/dev/null || true)"
    if [ -n "$rect" ] && [ "$rect" != "${1:-}" ] && [ "$rect" = "$last" ]; then
      echo "$rect"
      return 0
    fi
    last="$rect"
    [ $tries -lt $((E2E_TIMEOUT * 4)) ] || e2e_fail "no active window other than '${1:-}'"
    sleep 0.25; tries=$((tries + 1))
  done
}

# e2e_until_shown MESSAGE CHECK...: takes screenshots until every CHECK ("blank L T R B",
# "ink L T R B") holds of the same one; fails with MESSAGE when none does in time.
e2e_until_shown() {
  local message="$1" tries=0 check ok
  shift
  while :; do
    e2e_shot
    ok=1
    for check in "$@"; do
      # shellcheck disable=SC2086
      e2e_pixels $check >/dev/null 2>&1 || { ok=0; break; }
    done
    [ "$ok" -eq 1 ] && return 0
    [ $tries -lt $((E2E_TIMEOUT * 4)) ] || e2e_fail "$message"
    sleep 0.25; tries=$((tries + 1))
  done
}
