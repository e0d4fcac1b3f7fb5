# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X server of their own. start_private_x starts
# Xvfb on a free display and exports DISPLAY; every process id added to
# private_pids (Xvfb's first) is stopped on exit, the last started first.
private_pids=()

stop_private_processes() {
    local i
    for ((i = ${#private_pids[@]} - 1; i >= 0; i--)); do
        kill "${private_pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

start_private_x() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    private_pids+=($!)
    trap stop_private_processes EXIT
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    DISPLAY=:$(head -1 "$display_file")
    export DISPLAY
    rm -f "$display_file"
}
