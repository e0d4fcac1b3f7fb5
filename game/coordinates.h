// SPDX-License-Identifier: MIT
// The well's coordinate system. Positions are game units, 30 to a cell; y grows
// toward the floor, so row 0 is the top row and row 19 the bottom one. Rows with
// a negative index lie above the well, where a freshly spawned piece waits.
#pragma once

#include <cstdint>

constexpr std::int32_t kCellPitch = 30;
constexpr std::int32_t kWellColumns = 10;
constexpr std::int32_t kWellRows = 20;
constexpr std::int32_t kWellLeftX = -150;
constexpr std::int32_t kWellTopY = -300;
constexpr std::int32_t kSpawnY = -420;

// The right wall and the floor: the far edges of column 9 and row 19.
constexpr std::int32_t kWellRightX = kWellLeftX + kWellColumns * kCellPitch;
constexpr std::int32_t kWellFloorY = kWellTopY + kWellRows * kCellPitch;

constexpr std::int32_t cellX(std::int32_t column) { return kWellLeftX + kCellPitch * column; }
constexpr std::int32_t cellY(std::int32_t row) { return kWellTopY + kCellPitch * row; }

// Every position the game produces lies on the cell grid, so these divide exactly,
// negative rows above the well included.
constexpr std::int32_t columnOf(std::int32_t x) { return (x - kWellLeftX) / kCellPitch; }
constexpr std::int32_t rowOf(std::int32_t y) { return (y - kWellTopY) / kCellPitch; }

constexpr bool insideWell(std::int32_t column, std::int32_t row)
{
    return column >= 0 && column < kWellColumns && row >= 0 && row < kWellRows;
}
