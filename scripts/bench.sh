#!/usr/bin/env bash
# Builds and runs every benchmark and prints one table: the engine's and the platform's
# Google Benchmark suites, then start-up time and peak memory of the program against the bare
# Qt baseline under Xvfb. STARTUP_RUNS (default 20) sets the starts of each, STARTUP_TIMEOUT
# (default 5 s) how long a start may take to show its first frame.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PELMORA_BUILD_DIR:-$here/build}"
runs="${STARTUP_RUNS:-20}"
"$here/scripts/install-deps.sh"
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE="${PELMORA_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
cmake --build "$build" --target bench_calc bench_baseline plmr-startup pelmora >"$runtime/build.log" 2>&1 ||
  { cat "$runtime/build.log"; exit 1; }
suites=(bench_calc)
# The platform's suites (the help viewer's among them), where the build has them.
for suite in bench_user bench_profile bench_help; do
  if cmake --build "$build" --target "$suite" >/dev/null 2>&1; then
    suites+=("$suite")
  fi
done
export XDG_RUNTIME_DIR="$runtime"

rows="$runtime/rows"
for suite in "${suites[@]}"; do
  # CSV: name,iterations,real_time,cpu_time,time_unit,...
  env QT_QPA_PLATFORM=offscreen "$build/bench/$suite" --benchmark_format=csv 2>/dev/null |
    awk -F, -v suite="$suite" '
      $1 == "name" { header = 1; next }
      header { gsub(/"/, "", $1); printf "%s: %s\t%.1f\t%s\n", suite, $1, $3, $5 }' >>"$rows"
done
"$build/bench/plmr-startup" --runs "$runs" --timeout "${STARTUP_TIMEOUT:-5}" --rows 1 \
  "$build/bench/bench_baseline" "$build/stage/bin/pelmora" >>"$rows"
# Table files of 10 MB and 100 MB against the shipped one (bench/tablefile).
if cmake --build "$build" --target bench_tablefile >/dev/null 2>&1; then
  TMPDIR="$runtime" "$build/bench/bench_tablefile" --rows >>"$rows"
fi
# The click on a unit to the painted result dialog, in-process and offscreen (bench/click).
if cmake --build "$build" --target bench_click >/dev/null 2>&1; then
  env QT_QPA_PLATFORM=offscreen "$build/bench/bench_click" --rows >>"$rows"
fi
# How long WinHelp keeps the program waiting, with the real viewer (bench/winhelp).
if cmake --build "$build" --target bench_winhelp >/dev/null 2>&1; then
  (cd "$runtime" && env QT_QPA_PLATFORM=offscreen "$build/bench/bench_winhelp" --rows) >>"$rows"
fi

awk -F'\t' '
  { name[NR] = $1; value[NR] = $2; unit[NR] = $3; if (length($1) > w) w = length($1) }
  END {
    printf "%-*s  %12s  %s\n", w, "benchmark", "value", "unit"
    for (i = 1; i <= NR; ++i) printf "%-*s  %12s  %s\n", w, name[i], value[i], unit[i]
  }' "$rows"

