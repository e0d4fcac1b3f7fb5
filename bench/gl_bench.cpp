// SPDX-License-Identifier: MIT
// Drawing on the real driver, in a real window: run it on an X server (the bench
// script starts Xvfb). Frames are timed with the buffer swap included.
#include "gl_api.h"
#include "rows.h"
#include "scene.h"
#include "shapes.h"
#include "well_setups.h"
#include "window.h"

#include <benchmark/benchmark.h>

namespace {

void setUpFullScene()
{
    game = GameState{};
    loadShapes();
    fillWholeWell();  // 200 settled blocks
    placeFallingPiece();
}

void displayFrameWith200Blocks(benchmark::State& state)
{
    setUpFullScene();
    for (auto _ : state)
        onDisplay();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor under every frame that is not ours to lower: clearing the buffers and
// presenting them through the driver and the X server.
void clearAndSwapOnly(benchmark::State& state)
{
    for (auto _ : state) {
        gl::clear(gl::kColorBufferBit | gl::kDepthBufferBit);
        gl::flush();
        glut::swapBuffers();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Four full rows: 40 animation frames with their 5 ms pauses, 200 ms of sleep at
// least. Measured with the rest of the well full (every frame 200 blocks, the
// worst case) and with the four rows alone.
void fourRowPass(benchmark::State& state)
{
    const bool restFull = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        setUpFullScene();
        for (std::int32_t row = 0; row < 16; ++row)
            for (std::int32_t column = 0; column < kWellColumns; ++column)
                if (!restFull || column == row % kWellColumns)
                    game.well.at(column, row) = WellCell{};
        state.ResumeTiming();
        clearFullRows();
    }
}

// The game-over sweep: 200 frames, 1 s of sleep at least; from a full well and
// from an empty one.
void gameOverSweep(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        setUpFullScene();
        if (state.range(0) == 0)
            clearWell();
        state.ResumeTiming();
        resetGame();
    }
}

}  // namespace

BENCHMARK(displayFrameWith200Blocks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(clearAndSwapOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fourRowPass)
    ->ArgName("restOfWellFull")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK(gameOverSweep)
    ->ArgName("wellFull")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

int main(int argc, char** argv)
{
    openWindow(&argc, argv);
    onReshape(425, 600);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
