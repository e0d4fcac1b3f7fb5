// SPDX-License-Identifier: MIT
// The whole tick besides its sleep: view keys, game step, colour hand-over,
// full-row pass, speed-up and redisplay request, against a GL that only counts.
#include "fakes.h"
#include "gl_recorder.h"
#include "input.h"
#include "shapes.h"
#include "well_setups.h"

#include <benchmark/benchmark.h>

static void tickWithFullWell(benchmark::State& state)
{
    game = GameState{};
    glRecorder.keepCalls = false;
    loadShapes();
    fillWellLeavingAGapInEachRow();
    size_t tick = 0;
    for (auto _ : state) {
        placeFallingPiece();
        game.pendingKey = "df0e "[tick++ % 5];
        onIdle();
        fakeSystem.sleeps.clear();
    }
}
BENCHMARK(tickWithFullWell);
