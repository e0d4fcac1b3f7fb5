// SPDX-License-Identifier: MIT
// The browser's clock and sleep behind game/platform.h. The clock is the C
// library's, which reads the browser's Date.now. The sleep is in JavaScript
// (platform_web.js): it suspends the program, so that the page goes on painting
// and handling keys meanwhile, where a sleep that spun would freeze it.
#include "platform.h"

#include <ctime>

extern "C" void sleepUntilPainted(std::int32_t milliseconds);

std::uint32_t calendarSeconds()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
}

void sleepMilliseconds(std::int32_t milliseconds) { sleepUntilPainted(milliseconds); }
