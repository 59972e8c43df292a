#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# (the "asan" preset, into build-asan/) and runs every test under them. Any
# sanitizer report fails the test it comes from; a test of its own shows that a
# leak in the program's code is reported. PELMORA_JOBS sets how many compile
# jobs and tests run at once (all cores by default).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cd "$here"
cmake --preset asan >/dev/null
jobs="${PELMORA_JOBS:-$(nproc)}"
cmake --build --preset asan --parallel "$jobs"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
export QT_QPA_PLATFORM=offscreen
# Whole stacks at every allocation: the leak suppressions name functions, and the system's
# libraries keep no frame pointers for the fast unwinder to follow.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
cd "$here/build-asan"
status=0
ctest --output-on-failure --parallel "$jobs" -LE long "$@" || status=$?
# The tests labelled long (the stress session, the help pages' layout) allocate millions of
# times: whole stacks at each would keep them running for longer than the rest of the suite
# together, and they reach none of the toolkit's leaks that the suppressions name.
ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=1" ctest --output-on-failure -L long "$@" ||
  status=$?
exit "$status"
