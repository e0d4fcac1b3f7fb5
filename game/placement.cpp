// SPDX-License-Identifier: MIT
#include "placement.h"

// Every box cell is checked, with no early exit. A filled cell outside the well is skipped, so a
// piece at kSpawnY, whose box covers rows -4 to -1, always fits.
bool pieceFits(std::int32_t x, std::int32_t y, PieceShape shape, std::int32_t rotation)
{
    bool fits = true;
    for (int i = 0; i < kBoxSide; ++i)
        for (int j = 0; j < kBoxSide; ++j) {
            const std::int32_t column = columnOf(x) + j;
            const std::int32_t row = rowOf(y) + i;
            // insideWell comes first so that at() is never indexed outside the array.
            if (insideWell(column, row) && game.well.at(column, row).occupied != 0 &&
                shape.filled(i, j, rotation))
                fits = false;
        }
    return fits;
}

// The loop never stops at a failure, so a filled cell below the floor still raises lockPending. At
// y = cellY(17), box row 3 has cellTop 300, and 300 + 30 > 300.
bool pieceInBounds(PieceShape shape, std::int32_t x, std::int32_t y, std::int32_t rotation)
{
    bool inBounds = true;
    for (int i = 0; i < kBoxSide; ++i)
        for (int j = 0; j < kBoxSide; ++j) {
            if (!shape.filled(i, j, rotation))
                continue;
            const std::int32_t cellLeft = x + kCellPitch * j;
            const std::int32_t cellTop = y + kCellPitch * i;
            // Column 9's left edge, 120, passes; 150, the right wall, fails. Nothing limits the
            // top.
            if (cellLeft < kWellLeftX || cellLeft >= kWellRightX)
                inBounds = false;
            if (cellTop + kCellPitch > kWellFloorY) {
                inBounds = false;
                game.lockPending = 1;
            }
        }
    return inBounds;
}

// Only y is compared: box row 0 at y = -330 lies above -300 and counts.
bool pieceAboveTop(PieceShape shape, std::int32_t rotation, std::int32_t y)
{
    bool aboveTop = false;
    for (int i = 0; i < kBoxSide; ++i)
        for (int j = 0; j < kBoxSide; ++j)
            if (shape.filled(i, j, rotation) && y + kCellPitch * i < kWellTopY)
                aboveTop = true;
    return aboveTop;
}
