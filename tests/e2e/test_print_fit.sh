#!/usr/bin/env bash
# The longest lines Pelmora prints, on the paper of the locale (LC_PAPER; E2E_PAPER: A4 or
# Letter): Length's first two units renamed to names of 37 characters, -1 entered in the
# second, so that a line holds two numbers of 13 characters and two such names after its
# indent. Printed to PDF, every word of every line lies inside the page less its margins, and
# the lines read back whole.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

case "${E2E_PAPER:-}" in
  A4) paper=de_DE.UTF-8 width=595.28 height=841.89 ;;
  Letter) paper=en_US.UTF-8 width=612 height=792 ;;
  *) e2e_fail "E2E_PAPER must be A4 or Letter" ;;
esac
unset LC_ALL
export LC_PAPER="$paper"

data="$E2E_WORK/data"
cp -r "$E2E_DATA_DIR" "$data"
chmod -R u+w "$data"
"$E2E_PYTHON" - "$data/plmr.dat" <<'PY' || e2e_fail "could not rename the Length units"
import sys
path = sys.argv[1]
lines = open(path, encoding="cp1252", newline="").read().split("\n")
names = ["Btu (IT) inch per hour square foot \u00b0F", "calorie (th) per second centimetre \u00b0C"]
for i, name in enumerate(names):
    assert len(name) == 37
    lines[2 + i] = name + lines[2 + i][37:]
open(path, "w", encoding="cp1252", newline="").write("\n".join(lines))
PY

value=-1
unit=1
e2e_use_pdf_printer "Pelmora PDF"
e2e_expect_lines "$unit" "$value" "$data/plmr.dat"
longest="$("$E2E_PYTHON" -c 'import sys
print(max(len(" " * 8 + line.rstrip("\n")) for line in open(sys.argv[1], encoding="utf-8")))' \
  "$E2E_WORK/expected.txt")"
[ "$longest" = 113 ] || e2e_fail "the longest expected line has $longest columns, not 113"

e2e_start_in_length "$data"
e2e_open_result "$unit" "$value"
e2e_print_pdf
e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"

cp "$E2E_PDF" "$E2E_LOG_DIR/printout.pdf"  # kept beside the log, to be looked at
pdftotext -bbox "$E2E_PDF" "$E2E_WORK/words.html"
"$E2E_PYTHON" - "$E2E_WORK/words.html" "$E2E_WORK/expected.txt" "$width" "$height" <<'PY' ||
import re, sys
html = open(sys.argv[1], encoding="utf-8").read()
expected = open(sys.argv[2], encoding="utf-8").read().split()
width, height = float(sys.argv[3]), float(sys.argv[4])
# The margins: a quarter inch left and right, a sixth of an inch at the top and the bottom.
side, top = 18, 12
pages = re.findall(r'<page width="([0-9.]+)" height="([0-9.]+)">', html)
if len(pages) != 1 or abs(float(pages[0][0]) - width) > 0.5 or abs(float(pages[0][1]) - height) > 0.5:
    sys.exit(f"pages {pages}, not one of {width} x {height} points")
words = re.findall(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>', html)
outside = [w for w in words
           if float(w[0]) < side or float(w[2]) > width - side
           or float(w[1]) < top or float(w[3]) > height - top]
for w in outside:
    print("outside the margins:", w, file=sys.stderr)
printed = [w[4].replace("&amp;", "&") for w in words]
if printed != expected:
    print("printed:", printed, "\nexpected:", expected, file=sys.stderr)
    sys.exit("the printout does not hold the expected lines whole")
print(f"{len(words)} words inside the margins; rightmost at {max(float(w[2]) for w in words):.1f} of {width}",
      file=sys.stderr)
sys.exit(1 if outside else 0)
PY
  e2e_fail "a printed line does not fit inside the page's margins"
e2e_log "every line fits the $E2E_PAPER page"
