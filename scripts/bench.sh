#!/usr/bin/env bash
# Builds and runs every benchmark and prints one table: the engine's and the platform's
# Google Benchmark suites, the table files, then what a user waits for on a real X server
# (bench/startup and bench/probe start their own Xvfb): start to first frame and peak memory,
# a unit chosen to the result dialog painted, Close All of 200 windows, a help topic cold and
# in a running viewer, and how long Help holds the program, each beside a plain Qt program
# doing the same work in the same run. Any benchmark that does not build, does not run or
# gives no figure fails the script.
#
# scripts/bench.sh [--readme]   with --readme, the table also replaces the one in README.md
# STARTUP_RUNS (default 20) sets the starts of each program, PROBE_RUNS (default 15) the
# repetitions of each probe, STARTUP_TIMEOUT (default 10 s) how long a start may take.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PELMORA_BUILD_DIR:-$here/build}"
readme=0
[ "${1:-}" != "--readme" ] || readme=1
"$here/scripts/install-deps.sh"
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE="${PELMORA_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
suites=(bench_calc bench_user bench_profile bench_help)
targets=("${suites[@]}" bench_tablefile bench_click bench_winhelp bench_baseline plmr-startup
  plmr-probe pelmora pelmora-help)
cmake --build "$build" --target "${targets[@]}" >"$runtime/build.log" 2>&1 ||
  { cat "$runtime/build.log" >&2; echo "bench.sh: the benchmarks did not build" >&2; exit 1; }
export XDG_RUNTIME_DIR="$runtime"

rows="$runtime/rows"
: >"$rows"
# run NAME COMMAND...: runs one benchmark, its rows ("name<TAB>value<TAB>unit") to the table;
# a failure, or no row at all, ends the script with the benchmark's own output.
run() {
  local name="$1"
  shift
  if ! "$@" >"$runtime/out" 2>"$runtime/err" || [ ! -s "$runtime/out" ]; then
    cat "$runtime/out" "$runtime/err" >&2
    echo "bench.sh: $name failed" >&2
    exit 1
  fi
  cat "$runtime/out" >>"$rows"
}
# Google Benchmark's CSV: name,iterations,real_time,cpu_time,time_unit,...
gbench() {
  local suite="$1"
  env QT_QPA_PLATFORM=offscreen "$build/bench/$suite" --benchmark_format=csv |
    awk -F, -v suite="$suite" '
      $1 == "name" { header = 1; next }
      header { gsub(/"/, "", $1); printf "%s: %s\t%.1f\t%s\n", suite, $1, $3, $5 }'
}
for suite in "${suites[@]}"; do
  run "$suite" gbench "$suite"
done
# Table files of 10 MB and 100 MB against the shipped one (bench/tablefile).
run bench_tablefile env TMPDIR="$runtime" "$build/bench/bench_tablefile" --rows
# The click on a unit to the result dialog's paint message, in-process and offscreen.
run bench_click env QT_QPA_PLATFORM=offscreen "$build/bench/bench_click" --rows
# How long WinHelp keeps the program waiting, with the real viewer, from a folder without the
# help file (bench/winhelp).
run bench_winhelp env -C "$runtime" QT_QPA_PLATFORM=offscreen "$build/bench/bench_winhelp" --rows
run plmr-startup "$build/bench/plmr-startup" --runs "${STARTUP_RUNS:-20}" \
  --timeout "${STARTUP_TIMEOUT:-10}" --rows 1 "$build/bench/bench_baseline" "$build/stage/bin/pelmora"
run plmr-probe "$build/bench/plmr-probe" --runs "${PROBE_RUNS:-15}" --rows 1 "$build/stage" \
  "$build/bench/bench_baseline" "$build/data/help/topics/conversion-tables.md"

# The table as Markdown, the form the README shows it in.
table="$runtime/table.md"
awk -F'\t' '
  BEGIN { print "| benchmark | value | unit |"; print "| --- | ---: | --- |" }
  { printf "| %s | %s | %s |\n", $1, $2, $3 }' "$rows" >"$table"
cat "$table"
if [ "$readme" -eq 1 ]; then
  # Between the two markers of the README, the table replaces the one there.
  awk -v table="$table" '
    /<!-- bench.sh table -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
    /<!-- end of bench.sh table -->/ { skip = 0 }
    !skip { print }' "$here/README.md" >"$runtime/README.md"
  grep -q '<!-- end of bench.sh table -->' "$runtime/README.md" ||
    { echo "bench.sh: README.md has no table markers" >&2; exit 1; }
  cp "$runtime/README.md" "$here/README.md"
fi
