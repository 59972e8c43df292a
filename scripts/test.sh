#!/usr/bin/env bash
# Builds Pelmora and runs every test: unit tests headless on Qt's offscreen
# platform, end-to-end tests under their own Xvfb server. PELMORA_JOBS sets the parallel jobs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
build="${PELMORA_BUILD_DIR:-$here/build}"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "${PELMORA_JOBS:-$(nproc)}" "$@"
