#!/usr/bin/env bash
# Configures and builds Pelmora into build/ (override with PELMORA_BUILD_DIR); PELMORA_JOBS
# sets the parallel jobs (default: every processor).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
build="${PELMORA_BUILD_DIR:-$here/build}"
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${PELMORA_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --parallel "${PELMORA_JOBS:-$(nproc)}"
