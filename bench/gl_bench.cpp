// Drawing on the real driver, in a real window: run it on an X server (the bench
// script starts Xvfb). Frames are timed with the buffer swap included.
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

// Four full rows: 40 animation frames with their 5 ms pauses, 200 ms of sleep at least.
void fourRowPass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        setUpFullScene();
        for (std::int32_t row = 0; row < 16; ++row)
            game.well.at(row % kWellColumns, row).occupied = 0;
        state.ResumeTiming();
        clearFullRows();
    }
}

// The game-over sweep: 200 frames, 1 s of sleep at least.
void gameOverSweep(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        setUpFullScene();
        state.ResumeTiming();
        resetGame();
    }
}

}  // namespace

BENCHMARK(displayFrameWith200Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(fourRowPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(gameOverSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    openWindow(&argc, argv);
    onReshape(425, 600);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
