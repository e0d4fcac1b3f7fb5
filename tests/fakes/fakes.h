// SPDX-License-Identifier: MIT
// Stand-ins for the seams the rules reach the system through: a calendar clock the
// test sets, a sleep that returns at once, and a screen that only notes what it was
// asked to show.
#pragma once

#include <cstdint>
#include <vector>

struct FakeSystem {
    std::uint32_t clockSeconds = 0;
    std::vector<std::int32_t> sleeps;        // milliseconds asked, in order
    std::vector<std::int32_t> animatedRows;  // rows played by the scene hook, in order
    int redisplayRequests = 0;               // counted by the scene hook
};

extern FakeSystem fakeSystem;
