// SPDX-License-Identifier: MIT
// The real clock and sleep behind game/platform.h.
#include "platform.h"

#include <chrono>
#include <ctime>
#include <thread>

std::uint32_t calendarSeconds()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
}

void sleepMilliseconds(std::int32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
