#!/usr/bin/env bash
# Builds the benchmarks and measures what the game costs (see docs/performance.md).
# The drawing benchmarks and the running game use a private Xvfb, started on a free
# display and stopped by its process id.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh bench
cmake --preset bench
cmake --build --preset bench --parallel "$(nproc)"
# The game itself, optimised the same way.
cmake --preset play
cmake --build --preset play --parallel "$(nproc)"

bench=build/bench/bench
results=${BENCH_RESULTS:-build/bench/results}
mkdir -p "$results"
aggregates=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

echo "== rules: one game step and the full-row pass"
"$bench/bench_rules" "${aggregates[@]}" | tee "$results/rules.txt"
echo "== the whole tick besides its sleep"
"$bench/bench_tick" "${aggregates[@]}" | tee "$results/tick.txt"

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
game=
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$display_file")

echo "== drawing on the real driver ($(glxinfo -B 2>/dev/null | grep -m1 'renderer string' || echo Mesa))"
"$bench/bench_gl" | tee "$results/gl.txt"

echo "== the running game: 20 s of play"
build/play/app/brickfall &
game=$!
sleep 2
window=$(xdotool search --sync --name '^Brickfall$' | head -1)
ticks_before=$(awk '{print $14 + $15}' "/proc/$game/stat")
start=$(date +%s.%N)
keys=(d f e space g g Left Right Up Down g g)
end=$((SECONDS + 20))
while [ $SECONDS -lt $end ]; do
    xdotool key --window "$window" "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null
    sleep 0.25
done
ticks_after=$(awk '{print $14 + $15}' "/proc/$game/stat")
stop=$(date +%s.%N)
peak=$(awk '/VmHWM/ {print $2, $3}' "/proc/$game/status")
awk -v used=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v start="$start" -v stop="$stop" \
    -v peak="$peak" 'BEGIN {
        printf "cpu use: %.2f %% of one core over %.1f s\npeak resident memory: %s\n",
               100 * used / hz / (stop - start), stop - start, peak }' | tee "$results/running.txt"
