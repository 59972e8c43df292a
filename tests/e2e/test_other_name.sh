#!/usr/bin/env bash
# The program finds its resources whatever name it is started under: through a symlink of
# another name, its frame has its menu bar (Alt+C opens Convert, and Length opens its unit
# window); and the same started by a relative path under another argv[0].
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup

link="$E2E_WORK/bin/convert-units"
mkdir -p "$(dirname "$link")"
ln -s "$E2E_PROGRAM" "$link"
E2E_PROGRAM="$link"
e2e_start_in_length
e2e_close_program "$E2E_FRAME"

data="$E2E_WORK/data"
relative="$(realpath --relative-to="$data" "$link")"
(cd "$data" && exec -a units "$relative") >"$E2E_WORK/program.log" 2>&1 &
E2E_PROGRAM_PID=$!
e2e_log "started $relative as units (pid $E2E_PROGRAM_PID) in $data"
e2e_wait_frame
e2e_open_length "$E2E_FRAME"
e2e_locate "$E2E_FRAME"
e2e_close_program "$E2E_FRAME"
