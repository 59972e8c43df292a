#!/usr/bin/env bash
# cpack -G DEB: the package declares the libraries it links and the fonts its dialogs ask
# for, and holds the program, its private libraries, modules, data, desktop entry and icon,
# with the entry's working directory the packaged data folder. The packaged (stripped)
# program, unpacked, starts with its custom controls, converts and prints through its PDF
# driver.
# Arguments: BUILD_DIR. Environment as for the end-to-end tests.
source "$E2E_SOURCE_DIR/e2e_lib.sh"
build="$1"
e2e_setup
work="$E2E_WORK"
fail() { e2e_fail "$@"; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$(ls "$work"/pelmora_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends" >&2
for package in fonts-liberation qt6-wayland libqt6widgets6 libqt6gui6 libqt6printsupport6 libstdc++6; do
  sed 's/, /\n/g; s/ (/\n(/g' <<<"$depends" | grep -qxF "$package" ||
    fail "the package does not depend on $package"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in usr/bin/pelmora usr/bin/pelmora-help usr/bin/pelmora-clipboard usr/bin/plmr-check \
         usr/bin/pelmora-convert usr/share/man/man1/pelmora.1.gz usr/share/man/man1/pelmora-convert.1.gz \
         usr/share/doc/pelmora/copyright usr/share/doc/pelmora/changelog.gz \
         usr/lib/pelmora/libplmrwin.so usr/lib/pelmora/libplmrowl.so usr/lib/pelmora/bwcc.dll \
         usr/lib/pelmora/PDF.DRV \
         usr/share/pelmora/plmr.dat usr/share/pelmora/PLMRHELP.HLP \
         usr/share/applications/io.github.pelmora.Pelmora.desktop \
         usr/share/icons/hicolor/48x48/apps/io.github.pelmora.Pelmora.png; do
  grep -qx "./$f" "$work/contents" || fail "the package lacks /$f"
done
! grep -qi 'RECORD\.DRV$' "$work/contents" || fail "the package holds the tests' RECORD.DRV"
dpkg-deb -x "$deb" "$work/root"
"$E2E_PYTHON" "$(dirname "$0")/run_paths.py" "$build" "$work/root" >&2 ||
  fail "a packaged file looks for libraries outside the package"
grep -qx 'Path=/usr/share/pelmora' "$work/root/usr/share/applications/io.github.pelmora.Pelmora.desktop" ||
  fail "the packaged desktop entry does not run in /usr/share/pelmora"

root="$work/root"
e2e_use_pdf_printer PDF
E2E_PROGRAM="$root/usr/bin/pelmora"
e2e_expect_lines 4 1 "$root/usr/share/pelmora/plmr.dat"
e2e_start_program "$root/usr/share/pelmora"
e2e_wait_frame
e2e_fail_if_shown '^System Error$' "the packaged program did not find bwcc.dll"
e2e_open_length "$E2E_FRAME"
e2e_locate "$E2E_FRAME"
e2e_open_result 4
e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
e2e_confirm PRINT
e2e_check_printout "the packaged program printed no PDF" \
  "the packaged program's printout lacks the last Length line"
e2e_close_by_key "$E2E_DIALOG" Escape
e2e_close_program "$E2E_FRAME"
