// SPDX-License-Identifier: MIT
// The rules' share of one tick: a game step and the full-row pass, with the
// row-clear animation stubbed out.
#include "fakes.h"
#include "game_step.h"
#include "rows.h"
#include "shapes.h"
#include "well_setups.h"

#include <benchmark/benchmark.h>

namespace {

void stepAndClearRows(benchmark::State& state, bool nearlyFull)
{
    game = GameState{};
    loadShapes();
    if (nearlyFull)
        fillWellLeavingAGapInEachRow();
    const unsigned char keys[] = {'d', 'f', '0', 'e', ' ', '0'};
    size_t tick = 0;
    for (auto _ : state) {
        placeFallingPiece();
        game.tickCount = static_cast<std::int32_t>(tick % 13);  // gravity one step in 13
        gameStep(keys[tick++ % 6], game.current.x, game.current.y,
                 game.shapeTable[game.current.type], game.tickCount, game.current, game.next);
        clearFullRows();
        benchmark::DoNotOptimize(game.current);
    }
}

}  // namespace

BENCHMARK_CAPTURE(stepAndClearRows, emptyWell, false);
BENCHMARK_CAPTURE(stepAndClearRows, nearlyFullWell, true);
