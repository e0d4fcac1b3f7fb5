// SPDX-License-Identifier: MIT
// The game allocates nothing once it has started: every tick, frame, lock, row
// clear and reset works on the one static game state. This executable replaces the
// global allocation functions with counting ones to show it.
#include "fakes.h"
#include "gl_recorder.h"
#include "input.h"
#include "random.h"
#include "scene.h"
#include "shapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

TEST(Allocation, PlayingAllocatesNothingAfterStartUp)
{
    glRecorder.keepCalls = false;
    fakeSystem.sleeps.reserve(512);  // the fake's own record; the ticks only reuse it
    loadShapes();
    spawnColouredPiece(game.current);
    spawnColouredPiece(game.next);

    const char keys[] = "gggdfgg eggfgsdfggagfffggdddgg";
    long locks = 0;
    const long before = allocations;
    for (int tick = 0; tick < 50000; ++tick) {
        if (tick % 20 == 0)
            ++fakeSystem.clockSeconds;
        const PieceSlot next = game.next;
        onKeyboard(static_cast<unsigned char>(keys[tick % (sizeof keys - 1)]), 0, 0);
        onIdle();
        onDisplay();
        locks += game.current == next;
        fakeSystem.sleeps.clear();
    }
    const long made = allocations - before;
    EXPECT_EQ(made, 0);
    EXPECT_GT(locks, 1000) << "the run must really play";
}
