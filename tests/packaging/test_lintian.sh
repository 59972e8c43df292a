#!/usr/bin/env bash
# lintian finds no error and no warning in the Debian package (cpack -G DEB); its one override,
# for the tables' encoding, is packaged with its reason.
# Arguments: BUILD_DIR LINTIAN.
set -euo pipefail
build="$1"
lintian="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack -G DEB failed" >&2; exit 1; }
deb="$(ls "$work"/pelmora_*.deb)"
status=0
"$lintian" --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" >&2 || true
if [ $status -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
  echo "FAIL: lintian reports errors or warnings on $(basename "$deb") (status $status)" >&2
  exit 1
fi
dpkg-deb -c "$deb" >"$work/contents"
grep -q ' ./usr/share/lintian/overrides/pelmora$' "$work/contents" ||
  { echo "FAIL: the package lacks its lintian overrides" >&2; exit 1; }
echo "lintian: no error, no warning"
