#!/usr/bin/env bash
# cpack -G DEB: the package declares the libraries it links and the fonts its dialogs ask
# for, and holds the program, its private libraries, modules, data, desktop entry and icon,
# with the entry's working directory the packaged data folder.
# Arguments: BUILD_DIR.
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/pelmora-deb.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$(ls "$work"/pelmora_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends" >&2
for package in fonts-liberation libqt6widgets6 libqt6gui6 libqt6printsupport6 libstdc++6; do
  sed 's/, /\n/g; s/ (/\n(/g' <<<"$depends" | grep -qxF "$package" ||
    fail "the package does not depend on $package"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in usr/bin/pelmora usr/bin/pelmora-help usr/lib/pelmora/libplmrwin.so \
         usr/lib/pelmora/libplmrowl.so usr/lib/pelmora/bwcc.dll usr/lib/pelmora/PDF.DRV \
         usr/share/pelmora/plmr.dat usr/share/pelmora/PLMRHELP.HLP \
         usr/share/applications/io.github.pelmora.Pelmora.desktop \
         usr/share/icons/hicolor/48x48/apps/io.github.pelmora.Pelmora.png; do
  grep -qx "./$f" "$work/contents" || fail "the package lacks /$f"
done
dpkg-deb -x "$deb" "$work/root"
grep -qx 'Path=/usr/share/pelmora' "$work/root/usr/share/applications/io.github.pelmora.Pelmora.desktop" ||
  fail "the packaged desktop entry does not run in /usr/share/pelmora"
