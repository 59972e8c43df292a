#!/usr/bin/env bash
# Under a Wayland compositor (weston's headless backend, no X server): the program starts
# natively and its frame paints, as weston's screenshots show; and the owned windows, a
# modal dialog from a template and a message box with an owner, are children of the frame
# (xdg_toplevel.set_parent before their first commit) and keep one size, as the client's
# own protocol log shows, as is the application id: the desktop entry's name. Skipped
# (status 77) when weston is not installed.
source "$(dirname "$0")/e2e_lib.sh"

for tool in weston weston-screenshooter; do
  if ! command -v "$tool" >/dev/null; then
    e2e_log "SKIPPED: $tool is not installed (scripts/install-deps.sh installs weston)"
    exit 77
  fi
done

mkdir -p "$E2E_LOG_DIR"
E2E_WORK="$(mktemp -d "${TMPDIR:-/tmp}/pelmora-e2e-$E2E_NAME.XXXXXX")"
weston_pid=""
stop_weston() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  e2e_cleanup
}
trap stop_weston EXIT
mkdir -p "$E2E_WORK/home" "$E2E_WORK/config" "$E2E_WORK/runtime" "$E2E_WORK/shots"
chmod 700 "$E2E_WORK/runtime"
export HOME="$E2E_WORK/home" XDG_CONFIG_HOME="$E2E_WORK/config"
export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
unset DISPLAY PELMORA_MODULE_DIR QT_SCALE_FACTOR
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=pelmora-e2e

# --debug lets weston-screenshooter, a client weston did not start itself, take pictures.
weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 --width=1280 \
  --height=1024 --socket="$WAYLAND_DISPLAY" >"$E2E_WORK/weston.log" 2>&1 &
weston_pid=$!
tries=0
until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
  kill -0 "$weston_pid" 2>/dev/null || { cat "$E2E_WORK/weston.log" >&2; e2e_fail "weston did not start"; }
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "weston opened no socket"
  sleep 0.1; tries=$((tries + 1))
done
e2e_log "weston on $WAYLAND_DISPLAY"

# screenshot NAME: weston's picture of its output, as $E2E_WORK/NAME.png.
screenshot() {
  rm -f "$E2E_WORK/shots/"*.png
  (cd "$E2E_WORK/shots" && timeout "$E2E_TIMEOUT" weston-screenshooter) >/dev/null 2>&1 ||
    e2e_fail "weston-screenshooter took no picture"
  mv "$E2E_WORK/shots/"*.png "$E2E_WORK/$1.png"
}

# The check must see the difference: the desktop alone is not a painted frame.
screenshot desktop
! "$E2E_PYTHON" "$E2E_HERE/wayland_checks.py" painted "$E2E_WORK/desktop.png" 2>/dev/null ||
  e2e_fail "the empty desktop passes for a painted frame"

e2e_start_program
tries=0
until screenshot frame &&
  "$E2E_PYTHON" "$E2E_HERE/wayland_checks.py" painted "$E2E_WORK/frame.png" 2>"$E2E_WORK/paint.txt"; do
  kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || e2e_fail "the program ended under weston"
  [ $tries -lt $((E2E_TIMEOUT * 2)) ] ||
    { cp "$E2E_WORK/frame.png" "$E2E_LOG_DIR/$E2E_NAME-failure.png"; e2e_fail "$(cat "$E2E_WORK/paint.txt")"; }
  sleep 0.5; tries=$((tries + 1))
done
cp "$E2E_WORK/frame.png" "$E2E_LOG_DIR/$E2E_NAME-frame.png"
e2e_log "the frame painted (see $E2E_LOG_DIR/$E2E_NAME-frame.png)"
kill "$E2E_PROGRAM_PID"
wait "$E2E_PROGRAM_PID" 2>/dev/null || true
E2E_PROGRAM_PID=""

WAYLAND_DEBUG=1 timeout 60 "$E2E_COMPOSITOR_PROBE" 2>"$E2E_WORK/probe.log" ||
  { tail -n 20 "$E2E_WORK/probe.log" >&2; e2e_fail "the owned-window probe failed"; }
cp "$E2E_WORK/probe.log" "$E2E_LOG_DIR/$E2E_NAME-protocol.log"
"$E2E_PYTHON" "$E2E_HERE/wayland_checks.py" owned "$E2E_WORK/probe.log" "Probe Frame" \
  "View - Print - Copy" "Probe Box" ||
  e2e_fail "the owned windows are not children of the frame (see $E2E_LOG_DIR/$E2E_NAME-protocol.log)"
# The application id is the desktop entry's name, so desktops find the entry and its icon.
grep -q 'set_app_id("io.github.pelmora.Pelmora")' "$E2E_WORK/probe.log" ||
  e2e_fail "the application id is not io.github.pelmora.Pelmora (see $E2E_LOG_DIR/$E2E_NAME-protocol.log)"
