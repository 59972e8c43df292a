#!/usr/bin/env bash
# Every program answers --help and --version without a display (status 0, the usage or the
# version on standard output), refuses an unknown option with the usage (status 2), and the two
# with windows say in one line that there is no display to open (status 1). The staged
# pelmora-convert reads the working folder's plmr.dat where there is one, else the staged copy.
# Arguments: STAGE_DIR.
set -uo pipefail
stage="$1"
bin="$stage/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
version="$(sed -n 's/^project(Pelmora VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")"

# A display number no server answers.
dead=""
for n in $(seq 871 899); do
  [ -e "/tmp/.X11-unix/X$n" ] || { dead=":$n"; break; }
done

nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for program in pelmora pelmora-help pelmora-clipboard plmr-check pelmora-convert; do
  "${nodisplay[@]}" "$bin/$program" --help >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 0 ] || fail "$program --help: status $status"
  head -n1 "$work/out" | grep -q "^Usage: $program " || fail "$program --help: $(head -n1 "$work/out")"
  grep -q -- '--version' "$work/out" || fail "$program --help does not name --version"
  [ ! -s "$work/err" ] || fail "$program --help wrote to standard error: $(cat "$work/err")"

  "${nodisplay[@]}" "$bin/$program" --version >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 0 ] || fail "$program --version: status $status"
  [ "$(cat "$work/out")" = "$program (Pelmora) $version" ] || fail "$program --version: $(cat "$work/out")"

  "${nodisplay[@]}" "$bin/$program" --no-such-option >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 2 ] || fail "$program --no-such-option: status $status"
  [ ! -s "$work/out" ] || fail "$program --no-such-option wrote to standard output"
  head -n1 "$work/err" | grep -qx "$program: unknown option --no-such-option" ||
    fail "$program --no-such-option: $(head -n1 "$work/err")"
  grep -q "^Usage: $program " "$work/err" || fail "$program --no-such-option: no usage"
done

for program in pelmora pelmora-help; do
  args=()
  [ "$program" = pelmora-help ] && args=("$stage/share/pelmora/PLMRHELP.HLP")
  for display in none "$dead"; do
    if [ "$display" = none ]; then
      (cd "$work" && "${nodisplay[@]}" "$bin/$program" "${args[@]}") >"$work/out" 2>"$work/err"
    else
      (cd "$work" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$bin/$program" "${args[@]}") \
        >"$work/out" 2>"$work/err"
    fi
    status=$?
    [ $status -eq 1 ] || fail "$program without a display ($display): status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$program without a display ($display): $(cat "$work/err")"
    grep -q "^$program: no display to open (" "$work/err" ||
      fail "$program without a display ($display): $(cat "$work/err")"
  done
done

# 100 inch: one line a unit of its dimension, from the staged tables, in an empty folder.
(cd "$work" && "$bin/pelmora-convert" 100 inch) >"$work/out" 2>"$work/err" || fail "pelmora-convert 100 inch: $(cat "$work/err")"
dimension_units="$(cd "$work" && "$bin/pelmora-convert" --list --dimension Length | wc -l)"
[ "$(wc -l <"$work/out")" -eq "$dimension_units" ] && [ "$dimension_units" -gt 1 ] ||
  fail "pelmora-convert 100 inch gave $(wc -l <"$work/out") lines for $dimension_units units"
grep -qx ' 100.000 inch =  100.000 inch' "$work/out" || fail "no line for inch itself: $(cat "$work/out")"
grep -qx ' 100.000 inch =  2.54000 metre' "$work/out" || fail "no line for the metre: $(cat "$work/out")"
# With plmr.dat in the working folder as well, that one is read.
printf '1\n%-27s1\n%-37s1\n' Mine "own unit" >"$work/plmr.dat"
[ "$(cd "$work" && "$bin/pelmora-convert" --list)" = Mine ] || fail "the working folder's plmr.dat is not the one read"

[ $failures -eq 0 ] || exit 1
echo "every program answers its command line"
