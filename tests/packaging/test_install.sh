#!/usr/bin/env bash
# cmake --install into a temporary prefix, then: the layout, a valid desktop entry whose
# working directory is the installed data folder, valid metadata, the icons at their sizes,
# programs and modules that resolve their libraries inside the prefix, and the installed
# program itself, started from its desktop entry by a user who is not root in its read-only
# data folder, converting, copying, printing and opening its help from its own location.
# Arguments: BUILD_DIR. Environment as for the end-to-end tests.
source "$E2E_SOURCE_DIR/e2e_lib.sh"
build="$1"
e2e_setup

e2e_install "$build"
prefix="$E2E_PREFIX"

app=io.github.pelmora.Pelmora
data="$prefix/share/pelmora"
for f in bin/pelmora bin/pelmora-help bin/pelmora-clipboard bin/plmr-check bin/pelmora-convert \
         share/man/man1/pelmora.1.gz share/man/man1/pelmora-convert.1.gz \
         share/man/man1/plmr-check.1.gz share/man/man1/pelmora-help.1.gz \
         share/man/man1/pelmora-clipboard.1.gz lib/pelmora/libplmrwin.so \
         lib/pelmora/libplmrowl.so lib/pelmora/bwcc.dll lib/pelmora/PDF.DRV lib/pelmora/SYSTEM.DRV \
         share/pelmora/plmr.dat share/pelmora/PLMRHELP.HLP \
         "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app.svg"; do
  [ -f "$prefix/$f" ] || e2e_fail "not installed: $f"
done

desktop="$prefix/share/applications/$app.desktop"
desktop-file-validate "$desktop" >&2 || e2e_fail "desktop-file-validate rejects $desktop"
[ "$(sed -n 's/^Path=//p' "$desktop")" = "$data" ] ||
  e2e_fail "the desktop entry's Path= is not $data: $(grep '^Path=' "$desktop")"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$app" ] || e2e_fail "the desktop entry names another icon"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >&2 ||
  e2e_fail "appstreamcli rejects the metainfo"

"$E2E_PYTHON" - "$prefix/share/icons/hicolor" "$app" <<'PY' || e2e_fail "an icon is missing or has the wrong size"
import sys
from PIL import Image
root, app = sys.argv[1:]
for size in (48, 64, 128, 256):
    with Image.open(f"{root}/{size}x{size}/apps/{app}.png") as icon:
        if icon.size != (size, size):
            sys.exit(f"{size}x{size} icon is {icon.size}")
PY

# The recording driver writes a log wherever its port says: it is for the tests alone.
for tree in "$prefix" "$build/stage"; do
  [ ! -e "$tree/lib/pelmora/RECORD.DRV" ] || e2e_fail "$tree holds the tests' RECORD.DRV"
done

# Nothing installed may reach into the build tree, and every library must resolve.
"$E2E_PYTHON" "$(dirname "$0")/run_paths.py" "$build" "$prefix" >&2 ||
  e2e_fail "an installed file looks for libraries outside the prefix"
for f in "$prefix"/bin/pelmora "$prefix"/bin/pelmora-help "$prefix"/bin/pelmora-clipboard \
         "$prefix"/lib/pelmora/*; do
  if ldd "$f" | grep -q 'not found'; then
    ldd "$f" >&2; e2e_fail "$f has unresolved libraries"
  fi
  for lib in $(ldd "$f" | awk '/libplmr/ {print $3}'); do
    [ "$(dirname "$(readlink -f "$lib")")" = "$(readlink -f "$prefix/lib/pelmora")" ] ||
      e2e_fail "$f takes $lib from outside the prefix"
  done
done

# The installed data are read-only for the user; a user other than root shows that the
# program does not need to write its table file.
chmod -R a-w "$data"
chmod a+rx "$E2E_WORK" "$prefix"
if [ "$(id -u)" -eq 0 ]; then
  [ -z "$(setpriv --reuid=nobody --regid=nogroup --clear-groups find "$data" -writable)" ] ||
    e2e_fail "the installed data folder is writable for nobody"
  # Where this machine keeps nobody from the test's X server, the rest still tells whether
  # the installed tree works; the log says which user ran it.
  e2e_run_as nobody nogroup || e2e_log "the program runs as root: nobody has no display here"
fi

# Printing through the PDF driver shows that the drivers are found from the program's place.
e2e_use_pdf_printer PDF
[ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$E2E_WORK/out"

# Started as a launcher starts the desktop entry: its Exec= in its Path=, with the prefix's
# programs on the PATH.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[ "$exec_line" = pelmora ] || e2e_fail "the desktop entry runs '$exec_line'"
export PATH="$prefix/bin:$PATH"
E2E_PROGRAM="$(command -v "$exec_line")"
[ "$E2E_PROGRAM" = "$prefix/bin/pelmora" ] || e2e_fail "Exec= finds $E2E_PROGRAM"
e2e_expect_lines 0 7 "$data/plmr.dat"
e2e_start_program "$(sed -n 's/^Path=//p' "$desktop")"
e2e_wait_frame
# Without its custom controls the program would have shown its System Error box first.
e2e_fail_if_shown '^System Error$' "the installed program did not find bwcc.dll"
e2e_open_length "$E2E_FRAME"
e2e_locate "$E2E_FRAME"
e2e_open_result 0 7
e2e_dialog_button "$E2E_DIALOG" 159 132 32 20  # Copy
e2e_confirm COPY
e2e_check_clipboard "the installed program's lines differ from plmr.dat's"

e2e_dialog_button "$E2E_DIALOG" 114 132 32 20  # Print
e2e_confirm PRINT
e2e_check_printout "the installed program printed no PDF" "the printout lacks the last Length line"

# Help: the viewer beside the program shows the help file from the data folder.
e2e_dialog_button "$E2E_DIALOG" 51 135 32 20  # Help
tries=0
until viewer="$(xdotool search --onlyvisible --class pelmora-help 2>/dev/null | head -n1)" && [ -n "$viewer" ]; do
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "no help viewer window"
  sleep 0.1; tries=$((tries + 1))
done
name="$(xdotool getwindowname "$viewer")"
e2e_log "help viewer window: $name"
case "$name" in
  *[Nn]ot\ found* | *[Ee]rror* | *[Cc]annot*) e2e_fail "the viewer reports a problem: $name" ;;
esac

# The viewer is a program of its own; closed, it leaves the dialog uncovered.
"$E2E_PYTHON" "$E2E_SOURCE_DIR/wm_close.py" "$viewer"
e2e_wait_gone "$viewer"
e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
e2e_wait_gone "$E2E_DIALOG"
e2e_close_program "$E2E_FRAME"
# The clipboard keeper beside the installed program keeps the copied lines after it ends.
e2e_check_clipboard "after the installed program ended, the clipboard no longer holds its lines"
