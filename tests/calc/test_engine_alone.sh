#!/usr/bin/env bash
# The engine and its tests build and pass without Qt: configured on their own, in a build
# folder of their own, nothing of the platform may be reached. Arguments: SOURCE_DIR BUILD_DIR.
set -euo pipefail
source_dir="$1"
build_dir="$2"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DPELMORA_ENGINE_ONLY=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build_dir.log" 2>&1 ||
  { cat "$build_dir.log" >&2; exit 1; }
cmake --build "$build_dir" --parallel 2
# Only the bare Qt window that the start-up benchmark compares against may need Qt.
find "$build_dir" -path "$build_dir/bench" -prune -o -type f -perm -u+x -print |
  while read -r f; do
    if readelf -d "$f" 2>/dev/null | grep -q 'NEEDED.*libQt6'; then
      echo "$f of the engine-only build needs Qt" >&2
      exit 1
    fi
  done
cd "$build_dir"
ctest --output-on-failure --parallel 2
