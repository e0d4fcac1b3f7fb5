// SPDX-License-Identifier: MIT
// What the game needs from the system, behind one small seam so tests can stand
// in a fixed clock and a sleep that returns at once.
#pragma once

#include <cstdint>

// The calendar clock: whole seconds since 1970-01-01 00:00:00 UTC, low 32 bits.
std::uint32_t calendarSeconds();

// Blocks the calling thread for the given number of milliseconds.
void sleepMilliseconds(std::int32_t milliseconds);
