#!/usr/bin/env bash
# Print in "View - Print - Copy" with a win.ini whose default printer is the PDF driver: the
# PDF, read back with pdftotext, holds every Length line worked out from plmr.dat, in order,
# on one page, below the printout's blank top lines.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

value=12
unit=8  # inch
e2e_use_pdf_printer "Pelmora PDF"
pdf="$E2E_PDF"
e2e_expect_lines "$unit" "$value"

e2e_start_in_length
e2e_open_result "$unit" "$value"
e2e_print_pdf

pages="$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
[ "$pages" = 1 ] || e2e_fail "the printout has $pages pages, not 1"
# pdftotext lays the text out again by its positions, so blanks are compared as runs.
pdftotext -layout "$pdf" - | sed 's/\f//; s/[[:space:]]\+/ /g; s/^ //; s/ $//' | grep -v '^$' \
  >"$E2E_WORK/printed.txt"
sed 's/[[:space:]]\+/ /g; s/^ //; s/ $//' "$E2E_WORK/expected.txt" >"$E2E_WORK/expected-words.txt"
if ! diff -u "$E2E_WORK/expected-words.txt" "$E2E_WORK/printed.txt" >&2; then
  e2e_fail "the printout does not hold the expected lines"
fi
# The first line stands below four blank lines: about four line spacings from the top.
pdftotext -bbox "$pdf" "$E2E_WORK/words.html"
"$E2E_PYTHON" - "$E2E_WORK/words.html" <<'PY' || e2e_fail "the first printed line is not below four blank lines"
import re, sys
tops = sorted({round(float(y), 1) for y in re.findall(r'<word [^>]*yMin="([0-9.]+)"', open(sys.argv[1]).read())})
spacing = tops[1] - tops[0]
print(f"first line at {tops[0]}, line spacing {spacing:.2f}", file=sys.stderr)
sys.exit(0 if spacing > 0 and tops[0] >= 3.5 * spacing else 1)
PY

e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"
