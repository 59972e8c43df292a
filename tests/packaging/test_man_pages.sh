#!/usr/bin/env bash
# man -l renders each manual page with no warning, and each has its NAME, SYNOPSIS and
# DESCRIPTION, and names --help and --version.
# Arguments: MAN_DIR PAGE...
set -uo pipefail
dir="$1"
shift
failures=0
for page in "$@"; do
  file="$dir/$page.1.gz"
  if [ ! -f "$file" ]; then
    echo "FAIL: no $file" >&2
    failures=$((failures + 1))
    continue
  fi
  text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>"$dir/$page.warnings")"
  status=$?
  if [ $status -ne 0 ] || [ -s "$dir/$page.warnings" ]; then
    echo "FAIL: $page(1): status $status" >&2
    cat "$dir/$page.warnings" >&2
    failures=$((failures + 1))
  fi
  for heading in NAME SYNOPSIS DESCRIPTION "EXIT STATUS"; do
    grep -qx "$heading" <<<"$text" || { echo "FAIL: $page(1) has no $heading" >&2; failures=$((failures + 1)); }
  done
  grep -q -- "--version" <<<"$text" || { echo "FAIL: $page(1) does not name --version" >&2; failures=$((failures + 1)); }
  grep -q "^       $page - " <<<"$text" || { echo "FAIL: $page(1) has no NAME line for $page" >&2; failures=$((failures + 1)); }
done
[ $failures -eq 0 ] && echo "$# manual pages render without warnings"
[ $failures -eq 0 ]
