#!/usr/bin/env bash
# What ships holds no test seam: no library, module, driver or program of the stage or of an
# install into a temporary prefix has a dynamic symbol of plmr::testing (defined or wanted),
# and the platform library's sources include nothing of platform/testing.
# Arguments: BUILD_DIR STAGE_DIR SOURCE_DIR.
set -euo pipefail
build="$1"
stage="$2"
source_dir="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "FAILED: cmake --install" >&2; exit 1; }

# Every ELF file of a tree; the platform library must be among them, or the check saw nothing.
check_tree() {
  local tree="$1" name="$2" seen=0 f symbols
  while IFS= read -r -d '' f; do
    [ "$(head -c 4 "$f")" = $'\x7fELF' ] || continue
    seen=$((seen + 1))
    symbols="$(nm -DC "$f")" || { fail "nm cannot read $f"; continue; }
    if grep -F 'plmr::testing' <<<"$symbols" >"$work/found"; then
      fail "$name: $f has symbols of plmr::testing:"
      sed 's/^/    /' "$work/found" >&2
    fi
  done < <(find "$tree" -type f -print0)
  [ -f "$tree/lib/pelmora/libplmrwin.so" ] || fail "$name: no lib/pelmora/libplmrwin.so in $tree"
  echo "$name: $seen ELF files checked"
}
check_tree "$stage" staged
check_tree "$work/prefix" installed

if grep -rnE '#[[:space:]]*include[[:space:]]*[<"]plmr_testing/' "$source_dir/platform/win" >&2; then
  fail "platform/win includes headers of platform/testing"
fi
if grep -rnF 'platform/testing' "$source_dir/platform/win" --include=CMakeLists.txt \
  --include='*.cmake' >&2; then
  fail "platform/win's build reaches into platform/testing"
fi
exit "$failed"
