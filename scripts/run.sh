#!/usr/bin/env bash
# Builds Pelmora and starts it. The program reads plmr.dat from its working
# directory, so it runs in the staged data folder, as the desktop entry does.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
build="${PELMORA_BUILD_DIR:-$here/build}"
program="$build/stage/bin/pelmora"
if [ ! -x "$program" ]; then
  echo "The build made no $program; see its output above." >&2
  exit 1
fi
# Qt wants a private runtime folder; a desktop session has one, a bare shell may not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d -t pelmora-runtime.XXXXXX)"
  export XDG_RUNTIME_DIR
fi
cd "$build/stage/share/pelmora"
exec "$program" "$@"
