// SPDX-License-Identifier: MIT
// Full rows leave the well and score; a topped-out well is swept empty and the
// counters start again. Every row removed is first shown sliding out.
#pragma once

#include <cstdint>

constexpr std::int32_t kRowPoints = 200;
constexpr std::int32_t kFourRowBonus = 800;

// Finds, animates, removes and counts every full row, top to bottom, then scores
// them: 200 a row, and 800 more for four in one pass.
void clearFullRows();

// Removes the row: every row above it moves down by one and row 0 becomes empty.
void dropRowsAbove(std::int32_t row);

// The game-over sweep: each row slides out in turn, then the well is emptied and
// score, lines, levelLines and dropDelay start again. The falling piece plays on.
void resetGame();

void clearWell();
