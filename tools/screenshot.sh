#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the game on a private Xvfb, optionally with the calendar clock frozen,
# presses the given keys one tick apart, and saves a screenshot of its window.
#   tools/screenshot.sh OUT.png [xdotool key names...]
#   FAKETIME="1970-01-01 00:00:00" tools/screenshot.sh first.png g g g
# Expects a built game in build/default (tools/test.sh or cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
shift
tools/install-deps.sh screenshot

. tools/lib/private-x.sh
start_private_x

if [ -n "${FAKETIME:-}" ]; then
    faketime_library=$(dpkg -L libfaketime | grep -m1 'libfaketime.so.1$')
    LD_PRELOAD=$faketime_library TZ=UTC build/default/app/brickfall &
else
    build/default/app/brickfall &
fi
private_pids+=($!)
window=$(timeout 20 xdotool search --sync --name '^Brickfall$' | head -1)
sleep 0.5
for key in "$@"; do
    xdotool key --window "$window" "$key"
    sleep 0.1
done
sleep 0.3
import -window "$window" -depth 8 "$out"
echo "saved $out"
