#!/usr/bin/env bash
# The stage, and an install into a temporary prefix, hold no ELF file that looks for its
# libraries anywhere but beside itself (run_paths.py).
# Arguments: BUILD_DIR.
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/pelmora-run-paths.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }
exec /usr/bin/python3 "$(dirname "$0")/run_paths.py" "$build" "$build/stage" "$work/prefix"
