// SPDX-License-Identifier: MIT
#include "fakes.h"
#include "platform.h"

// The one record that the clock and sleep below read and write, and that tests set and check.
FakeSystem fakeSystem;

std::uint32_t calendarSeconds() { return fakeSystem.clockSeconds; }

// Returns at once; each requested wait is kept in order of asking.
void sleepMilliseconds(std::int32_t milliseconds) { fakeSystem.sleeps.push_back(milliseconds); }
