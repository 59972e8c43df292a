#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (PELMORA_JOBS compile jobs, all cores by default) and runs each for SECONDS
# (default 60). Fails on any crash, sanitizer report or broken invariant; the input that shows
# it is left in build-fuzz/findings/<target>/.
set -euo pipefail
seconds="${1:-60}"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PELMORA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
"$here/scripts/install-deps.sh"

flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
flags+=" -fno-sanitize-recover=all -fsanitize=float-cast-overflow"
cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets="$(sed -n 's/^PELMORA_FUZZ_TARGETS:INTERNAL=//p' "$build/CMakeCache.txt" | tr ';' ' ')"
[ -n "$targets" ] || { echo "no fuzz targets: is libFuzzer installed?" >&2; exit 1; }
cmake --build "$build" --parallel "${PELMORA_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' $targets)

runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" TMPDIR="$runtime" QT_QPA_PLATFORM=offscreen
# Whole stacks at every allocation, for the leak suppressions' function names.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"

failed=()
for t in $targets; do
  work="$build/corpus/$t"        # what the run learns, kept apart from the seeds
  findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  echo "== fuzz_$t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$findings/" \
      "$work" "$here/fuzz/corpus/$t" >"$build/fuzz-$t.log" 2>&1; then
    failed+=("$t")
    grep -m1 -A25 -E "ERROR: |runtime error|invariant broken|deadly signal" "$build/fuzz-$t.log" || tail -40 "$build/fuzz-$t.log"
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/fuzz-$t.log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]} (inputs under $build/findings)" >&2
  exit 1
fi
echo "no findings"
