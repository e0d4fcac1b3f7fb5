#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what the web build costs (see docs/performance.md, "In a browser"):
# what a player downloads, the time from navigation to the first frame in headless
# Chromium, and the tick's pace in the browser against the desktop program's, both
# in this one run, both with the calendar clock frozen at the same second so that
# they play the same pieces. Then the page against its floor, a page that draws
# the same triangles with one WebGL context, one buffer and one call
# (bench/web/floor/): Lighthouse's start-up figures for both, alternated, and the
# main thread's CPU time for a frame with a full well. The browser and the desktop
# program run on private servers and displays, stopped by their process ids.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh web-bench
tools/build-web.sh
# The game's page with a full well, for the frame against the floor's.
cmake --preset web-bench
cmake --build --preset web-bench --parallel "$(nproc)"
# The desktop program as tools/play.sh builds it.
cmake --preset play
cmake --build --preset play --parallel "$(nproc)"
(cd tests/web && npm ci --no-audit --no-fund)
# Lighthouse, locked apart from the tests' packages.
(cd bench/web && npm ci --no-audit --no-fund)

results=${BENCH_RESULTS:-build/bench/results}
mkdir -p "$results"
app=build/web/app
seconds=20

# median: the median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# intervals: the differences between successive numbers on standard input.
intervals() { awk 'NR > 1 { printf "%.3f\n", $1 - last } { last = $1 }'; }

{
    echo "== what a player downloads, each file compressed with gzip -9"
    game=0
    # The first visit: the page, the game, the controls, the worker and what it
    # keeps for play offline, the manifest and the icons an installed page shows.
    for file in brickfall.html brickfall.js brickfall.wasm page.js page.css \
        sw.js brickfall.webmanifest brickfall-32.png brickfall-192.png brickfall-512.png; do
        raw=$(stat -c %s "$app/$file")
        packed=$(gzip -9 -c "$app/$file" | wc -c)
        printf '%-18s %7d bytes, %6d compressed\n' "$file" "$raw" "$packed"
        case $file in brickfall.html | brickfall.js | brickfall.wasm) game=$((game + packed)) ;; esac
        total=$((${total:-0} + packed))
    done
    echo "html + js + wasm compressed: $game bytes ($((game / 1024)) KiB); the whole first visit: $total bytes"
} | tee "$results/web-size.txt"

echo "== the browser: five loads to the first frame, then $seconds s of the game left alone"
node tests/web/bench.mjs "$app/brickfall.html" 5 "$seconds" >"$results/web-browser.json"
first_frames=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1])).firstFrames.map(Math.round).join(" "))' \
    "$results/web-browser.json")
node -e 'for (const t of JSON.parse(require("fs").readFileSync(process.argv[1])).tickSleeps) console.log(t)' \
    "$results/web-browser.json" >"$results/web-ticks.txt"

echo "== the desktop program: $seconds s of the game left alone"
. tools/lib/private-x.sh
start_private_x
faketime_library=$(dpkg -L libfaketime | grep -m1 'libfaketime.so.1$')
LD_PRELOAD=$faketime_library FAKETIME="1970-01-01 00:00:00" TZ=UTC build/play/app/brickfall &
game=$!
private_pids+=("$game")
sleep 2
# Every 50 ms sleep starts a tick's end; strace stamps each call as it begins.
timeout -s INT "$seconds" strace -f -ttt -e trace=nanosleep,clock_nanosleep -o "$results/desktop-sleeps.txt" \
    -p "$game" || true
grep -E 'tv_sec=0, tv_nsec=50000000' "$results/desktop-sleeps.txt" | awk '{ printf "%.3f\n", $2 * 1000 }' \
    >"$results/desktop-ticks.txt"

{
    web_tick=$(intervals <"$results/web-ticks.txt" | median)
    desktop_tick=$(intervals <"$results/desktop-ticks.txt" | median)
    echo "navigation to the first frame, five loads: $first_frames ms (median $(tr ' ' '\n' <<<"$first_frames" | median) ms)"
    echo "median tick, browser: $web_tick ms over $(wc -l <"$results/web-ticks.txt") ticks," \
        "longest $(intervals <"$results/web-ticks.txt" | sort -g | tail -1) ms"
    echo "median tick, desktop: $desktop_tick ms over $(wc -l <"$results/desktop-ticks.txt") ticks," \
        "longest $(intervals <"$results/desktop-ticks.txt" | sort -g | tail -1) ms"
    awk -v web="$web_tick" -v desktop="$desktop_tick" \
        'BEGIN { printf "browser against desktop: %+.1f %%\n", 100 * (web - desktop) / desktop }'
} | tee "$results/web-pace.txt"

# The page against its floor, with the targets; each target's line says whether it is met.
lighthouse_runs=5
echo "== Lighthouse, mobile settings, the game's page and the floor alternated $lighthouse_runs times"
node bench/web/lighthouse.mjs "$app/brickfall.html" bench/web/floor/floor.html "$lighthouse_runs" \
    >"$results/web-lighthouse.json"
frame_rounds=9
echo "== a frame with a full well: the main thread's CPU time, the game's page against the floor, $frame_rounds rounds"
node bench/web/frame.mjs build/web-bench/bench/web/brickfall.html bench/web/floor/floor.html "$frame_rounds" 10 \
    >"$results/web-frame.json"
node bench/web/report.mjs "$results/web-lighthouse.json" "$results/web-frame.json" | tee "$results/web-floor.txt"
