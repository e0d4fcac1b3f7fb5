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

. tools/lib/private-x.sh
start_private_x

echo "== drawing on the real driver"
"$bench/bench_gl" | tee "$results/gl.txt"

echo "== the running game: 20 s of play"
build/play/app/brickfall &
game=$!
private_pids+=("$game")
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
