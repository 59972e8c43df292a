#!/usr/bin/env bash
# What a screen reader finds through AT-SPI: the frame and the dialog by their captions, the
# menu's commands by their texts, a unit window's radio buttons named by the units of
# plmr.dat with the clicked one checked, the toolbar's prompt and the input field named by
# it, the status bar's text, and in "View - Print - Copy" its buttons by their words, its
# title label and every result line as a list item.
# Runs under a private D-Bus session (dbus-run-session) with its own accessibility bus.
if [ -z "${PELMORA_A11Y_SESSION:-}" ]; then
  export PELMORA_A11Y_SESSION=1
  exec timeout 100 dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/a11y-bus.log" 2>&1 &
bus=$!
trap 'kill $bus 2>/dev/null || true; e2e_cleanup' EXIT

unit=1
e2e_expect_lines "$unit" 1.0
e2e_start_in_length
e2e_open_result "$unit"
# The dialog's list is filled before the dialog shows; the tree is read while it is open.
"$E2E_PYTHON" "$E2E_HERE/a11y_tree.py" "$E2E_TIMEOUT" >"$E2E_WORK/tree.txt" ||
  e2e_fail "could not read the accessibility tree"
cp "$E2E_WORK/tree.txt" "$E2E_LOG_DIR/$E2E_NAME-tree.txt"

"$E2E_PYTHON" - "$E2E_WORK/tree.txt" "$E2E_DATA_DIR/plmr.dat" "$E2E_WORK/expected.txt" \
  "$E2E_HERE" <<'PY' || e2e_fail "the accessibility tree lacks texts (see $E2E_LOG_DIR/$E2E_NAME-tree.txt)"
import sys
tree_path, plmr_dat, expected_path, here = sys.argv[1:]
sys.path.insert(0, here)
from expected_lines import read_tables

nodes = []
checked = set()
for line in open(tree_path, encoding="utf-8").read().splitlines():
    text, _, states = line.strip().partition("\t")
    role, _, name = text.partition(": ")
    nodes.append((role, name))
    if states == "checked":
        checked.add((role, name))
problems = []

def need(role, name):
    if (role, name) not in nodes:
        problems.append(f"no {role} named {name!r}")

for command in ("Convert", "Constants", "Window", "Help", "Length", "Area", "Volume",
                "Time", "Frequency", "Velocity", "Volume Flow", "Acceleration", "Mass",
                "Force", "Pressure", "Density", "Energy", "Power", "Temperature", "Entropy",
                "Thermal Conductivity", "Heat Capacity", "Current", "Potential",
                "Capacitance", "Resistance", "Cascade", "Tile", "Close All",
                "About Pelmora", "Using Pelmora", "Conversion Tables"):
    need("menu item", command)
units = [unit for unit, _ in read_tables(plmr_dat)[0][1]]
for unit in units:
    need("radio button", unit)
chosen = sorted(name for role, name in checked if role == "radio button")
if chosen != [units[1]]:
    problems.append(f"the checked radio buttons are {chosen!r}, not [{units[1]!r}]")
need("frame", "PELMORA Windows Conversion")
need("frame", "Length")
need("panel", "Length")
need("dialog", "View - Print - Copy")
for button in ("OK", "Help", "Print", "Copy", "Next Page", "Last Page"):
    need("push button", button)
# The status bar names the unit clicked last.
need("filler", units[1])
need("label", "Input Number for Conversion")
need("text", "Input Number for Conversion")
need("label", "Unit Conversion Information")
items = [name for role, name in nodes if role == "list item"]
expected = open(expected_path, encoding="utf-8").read().splitlines()
if items != expected:
    problems.append(f"the list items are {items!r}, not the {len(expected)} result lines")
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

e2e_close_by_key "$E2E_DIALOG" Escape
e2e_close_program "$E2E_FRAME"
