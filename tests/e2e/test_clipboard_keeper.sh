#!/usr/bin/env bash
# The clipboard after Pelmora ends. With no clipboard manager on the X server: copy, then
# quit, and another process still reads every Length line, as plain text and as UTF-8, with
# the same targets Pelmora offered, from the clipboard keeper that took the text over; once
# another program takes the clipboard, the keeper ends. No keeper starts when nothing was
# copied, nor when another program holds the clipboard as Pelmora ends, nor when a clipboard
# manager runs (Pelmora asks it to save the clipboard instead). The keeper alone takes over a
# clipboard that nobody holds (Pelmora ended before it was ready), never one another program
# holds. Ten rounds of copy, then quit, leave one keeper at a time, also when a program in
# between gives the clipboard up to nobody before it takes it.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
data="$E2E_WORK/data"
cp -r "$E2E_DATA_DIR" "$data"
keeper="$(readlink -f "$E2E_STAGE_DIR/bin/pelmora-clipboard")"
[ -x "$keeper" ] || e2e_fail "no clipboard keeper at $keeper"
OTHER_PID=""
MANAGER_PID=""
stop_others() {
  local pid
  for pid in $OTHER_PID $MANAGER_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  OTHER_PID=""
  MANAGER_PID=""
}
trap 'stop_others; e2e_cleanup' EXIT

# The keepers running on this test's X server (the machine may run others').
keepers() {
  local exe pid
  for exe in /proc/[0-9]*/exe; do
    pid="${exe#/proc/}"; pid="${pid%/exe}"
    [ "$(readlink "$exe" 2>/dev/null)" = "$keeper" ] || continue
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && echo "$pid"
  done
  return 0
}

# another_program_copies TEXT: xclip takes the clipboard and keeps it (OTHER_PID).
another_program_copies() {
  stop_others
  printf '%s' "$1" | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &
  OTHER_PID=$!
  local tries=0
  until [ "$(timeout "$E2E_TIMEOUT" xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "xclip did not take the clipboard"
    sleep 0.1; tries=$((tries + 1))
  done
}

# copy_and_close [then-another-copies]: Copy in the result dialog of centimetre for 2.5, then
# OK, then (when asked) another program takes the clipboard, then the frame's close box.
# Leaves the targets Pelmora offered in $E2E_WORK/targets-pelmora.txt.
copy_and_close() {
  e2e_start_in_length "$data"
  e2e_open_result 2 2.5
  e2e_dialog_button "$E2E_DIALOG" 159 132 32 20  # Copy
  e2e_confirm COPY
  e2e_check_clipboard "while Pelmora runs, the clipboard does not hold the expected lines"
  timeout "$E2E_TIMEOUT" xclip -o -selection clipboard -t TARGETS | sort >"$E2E_WORK/targets-pelmora.txt"
  e2e_dialog_button "$E2E_DIALOG" 9 135 32 20  # OK
  e2e_wait_gone "$E2E_DIALOG"
  [ "${1:-}" != "then-another-copies" ] || another_program_copies "copied elsewhere"
  e2e_close_program "$E2E_FRAME"
}

# the_keeper_ends PID WHY: waits until that keeper has ended.
the_keeper_ends() {
  local tries=0
  while kill -0 "$1" 2>/dev/null; do
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the keeper still runs after $2"
    sleep 0.1; tries=$((tries + 1))
  done
}

# clear_then_take GAP TEXT: a program gives the clipboard up to nobody, then after GAP
# milliseconds takes it with TEXT (OTHER_PID).
clear_then_take() {
  stop_others
  "$E2E_CLIPBOARD_TAKER" "$1" "$2" >"$E2E_WORK/taker.log" 2>&1 &
  OTHER_PID=$!
  local tries=0
  until grep -qx ready "$E2E_WORK/taker.log"; do
    kill -0 "$OTHER_PID" 2>/dev/null || e2e_fail "the clipboard taker did not start"
    [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the clipboard taker does not own the clipboard"
    sleep 0.1; tries=$((tries + 1))
  done
}

e2e_expect_lines 2 2.5
grep -q '[^ -~]' "$E2E_WORK/expected.txt" || e2e_fail "the Length lines have no letter beyond ASCII to test UTF-8 with"

e2e_log "copy, then quit"
copy_and_close
[ "$(keepers | wc -l)" -eq 1 ] || e2e_fail "not one clipboard keeper after Pelmora ended: $(keepers)"
kept="$(keepers)"
e2e_check_clipboard "after Pelmora ended, the clipboard does not hold the expected lines"
timeout "$E2E_TIMEOUT" xclip -o -selection clipboard -t UTF8_STRING >"$E2E_WORK/utf8.txt" ||
  e2e_fail "the kept clipboard has no UTF8_STRING"
cmp -s "$E2E_WORK/expected.txt" "$E2E_WORK/utf8.txt" || e2e_fail "the kept UTF-8 text is not the lines"
timeout "$E2E_TIMEOUT" xclip -o -selection clipboard -t TARGETS | sort >"$E2E_WORK/targets-kept.txt"
diff -u "$E2E_WORK/targets-pelmora.txt" "$E2E_WORK/targets-kept.txt" >&2 ||
  e2e_fail "the keeper offers other targets than Pelmora did"
[ "$(tr '\0' '\n' <"/proc/$kept/cmdline" | tail -n +2 | grep -c .)" -eq 1 ] ||
  e2e_fail "the keeper's command line holds more than the owner window"
! grep -qF "centimetre" "/proc/$kept/cmdline" || e2e_fail "the text reached the keeper's command line"

e2e_log "kept with the targets $(tr "\n" " " <"$E2E_WORK/targets-kept.txt")"
e2e_log "another program copies: the keeper ends"
another_program_copies "copied elsewhere"
the_keeper_ends "$kept" "another program took the clipboard"
[ "$(timeout "$E2E_TIMEOUT" xclip -o -selection clipboard)" = "copied elsewhere" ] ||
  e2e_fail "the other program's text is not on the clipboard"
stop_others

e2e_log "nothing copied: no keeper"
e2e_start_program "$data"
e2e_wait_frame
e2e_close_program "$E2E_FRAME"
[ -z "$(keepers)" ] || e2e_fail "a keeper started although nothing was copied"
! timeout "$E2E_TIMEOUT" xclip -o -selection clipboard >/dev/null 2>&1 ||
  e2e_fail "the clipboard holds text although nothing was copied"

e2e_log "another program holds the clipboard as Pelmora ends: no keeper"
copy_and_close then-another-copies
[ -z "$(keepers)" ] || e2e_fail "a keeper started although another program held the clipboard"
[ "$(timeout "$E2E_TIMEOUT" xclip -o -selection clipboard)" = "copied elsewhere" ] ||
  e2e_fail "the other program's text was replaced"
stop_others

e2e_log "a clipboard manager runs: Pelmora asks it to save the clipboard and starts no keeper"
"$E2E_CLIPBOARD_MANAGER" >"$E2E_WORK/manager.log" 2>&1 &
MANAGER_PID=$!
tries=0
until grep -qx ready "$E2E_WORK/manager.log"; do
  kill -0 "$MANAGER_PID" 2>/dev/null || e2e_fail "the clipboard manager's stand-in did not start"
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the clipboard manager's stand-in is not ready"
  sleep 0.1; tries=$((tries + 1))
done
copy_and_close
[ -z "$(keepers)" ] || e2e_fail "a keeper started although a clipboard manager runs"
grep -qx SAVE_TARGETS "$E2E_WORK/manager.log" ||
  e2e_fail "Pelmora did not ask the clipboard manager to save the clipboard"
stop_others

e2e_log "the keeper alone takes a clipboard nobody holds, but not one another program holds"
! timeout "$E2E_TIMEOUT" xclip -o -selection clipboard >/dev/null 2>&1 || e2e_fail "the clipboard is not empty"
printf 'kept alone' | "$keeper" 4242 >"$E2E_WORK/held.txt" 2>&1 &
alone=$!
tries=0
until [ "$(cat "$E2E_WORK/held.txt")" = 1 ]; do
  kill -0 "$alone" 2>/dev/null || e2e_fail "the keeper ended instead of taking a clipboard nobody holds"
  [ $tries -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the keeper did not say it holds the clipboard"
  sleep 0.1; tries=$((tries + 1))
done
[ "$(timeout "$E2E_TIMEOUT" xclip -o -selection clipboard)" = "kept alone" ] ||
  e2e_fail "the keeper does not offer its text"
another_program_copies "copied elsewhere"
timeout "$E2E_TIMEOUT" tail --pid="$alone" -f /dev/null || e2e_fail "the keeper did not end"
wait "$alone" 2>/dev/null || true
status=0
printf 'not kept' | timeout "$E2E_TIMEOUT" "$keeper" 4242 >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || e2e_fail "the keeper ended with status $status, not 1, beside another program's clipboard"
[ "$(timeout "$E2E_TIMEOUT" xclip -o -selection clipboard)" = "copied elsewhere" ] ||
  e2e_fail "the keeper replaced another program's clipboard"
stop_others

e2e_log "ten rounds of copy, then quit, with a program that clears, then takes, in rounds 4 and 7"
for round in 1 2 3 4 5 6 7 8 9 10; do
  copy_and_close
  kept="$(keepers)"
  [ "$(grep -c . <<<"$kept")" -eq 1 ] || e2e_fail "round $round: not one keeper but: $kept"
  case "$round" in
  4 | 7)
    gap=0
    [ "$round" -eq 4 ] || gap=300
    clear_then_take "$gap" "taken in round $round"
    the_keeper_ends "$kept" "a program gave the clipboard up and took it ${gap} ms later"
    [ "$(timeout "$E2E_TIMEOUT" xclip -o -selection clipboard)" = "taken in round $round" ] ||
      e2e_fail "the taker's text is not on the clipboard"
    ;;
  esac
done
