#!/usr/bin/env bash
# What ships holds no test seam: no library, module, driver or program of the stage or of an
# install into a temporary prefix has a dynamic symbol of plmr::testing (defined or wanted)
# or reads an environment variable of the project's own (PELMORA_..., PLMR_...) that the tests
# or benchmarks set and the README does not offer to users, and the platform library's
# sources include nothing of platform/testing.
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

# The project's variables that tests, benchmarks and fuzz targets name, less those the README
# documents for users: a program that read one would behave otherwise under test.
grep -rhoE '\b(PELMORA|PLMR)_[A-Z0-9_]+' "$source_dir/tests" "$source_dir/bench" \
  "$source_dir/platform/tests" "$source_dir/platform/testing" "$source_dir/fuzz" \
  "$source_dir/scripts" | sort -u >"$work/test-names"
grep -ohE '\b(PELMORA|PLMR)_[A-Z0-9_]+' "$source_dir/README.md" | sort -u >"$work/user-names"
comm -23 "$work/test-names" "$work/user-names" >"$work/test-only-names"
[ -s "$work/test-only-names" ] || fail "found no variable that only the tests set: the check sees nothing"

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
    # A variable's name is a string of its own in the file that reads it.
    if strings -a "$f" | grep -xFf "$work/test-only-names" | sort -u >"$work/found" &&
      [ -s "$work/found" ]; then
      fail "$name: $f reads environment variables that only the tests or benchmarks set:"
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
