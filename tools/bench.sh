#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks and measures what the game costs (see docs/performance.md).
# The drawing benchmarks and the running game use a private Xvfb, started on a free
# display and stopped by its process id.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh bench
cmake --preset bench
cmake --build --preset bench --parallel "$(nproc)"
# The game itself, as tools/play.sh builds it (hardened, at -O2).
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
# A frame's cost swings with what else the shared cores do: the frame figures are
# medians of five runs. The passes and sweeps run long enough on their own.
{
    "$bench/bench_gl" --benchmark_filter='display|clear' "${aggregates[@]}"
    "$bench/bench_gl" --benchmark_filter='Pass|Sweep'
} | tee "$results/gl.txt"

echo "== the running game: 20 s left alone, then 20 s of play"
build/play/app/brickfall &
game=$!
private_pids+=("$game")
window=$(timeout 20 xdotool search --sync --name '^Brickfall$' | head -1)
sleep 2

# CPU time in clock ticks of the whole process, and of its main thread alone (the
# rest is the driver's rasteriser threads).
process_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
main_thread_ticks() { awk '{print $14 + $15}' "/proc/$game/task/$game/stat"; }

# measure LABEL SECONDS COMMAND...: runs the command until the time is up and
# reports the game's CPU use over that time.
measure() {
    local label=$1 seconds=$2
    shift 2
    local all=$(process_ticks) main=$(main_thread_ticks) start=$(date +%s.%N)
    local end=$((SECONDS + seconds))
    while [ $SECONDS -lt $end ]; do "$@"; done
    awk -v all=$(($(process_ticks) - all)) -v main=$(($(main_thread_ticks) - main)) \
        -v hz="$(getconf CLK_TCK)" -v start="$start" -v stop="$(date +%s.%N)" -v label="$label" 'BEGIN {
            t = stop - start
            printf "cpu use, %s: %.2f %% of one core over %.1f s (game thread %.2f %%, driver threads %.2f %%)\n",
                   label, 100 * all / hz / t, t, 100 * main / hz / t, 100 * (all - main) / hz / t }'
}

keys=(d f e space g g Left Right Up Down g g)
press_a_key() {
    xdotool key --window "$window" "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null
    sleep 0.25
}
{
    RANDOM=1  # the same keys every run; seeded here, since a pipeline's subshell reseeds it
    measure "left alone" 20 sleep 1
    measure "playing, a key every 0.25 s" 20 press_a_key
    echo "peak resident memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$game/status")"
} | tee "$results/running.txt"
