// SPDX-License-Identifier: MIT
// Wells to measure against: empty, and nearly full with a gap in every row so
// that no row is ever cleared.
#pragma once

#include "game_state.h"

inline void fillWellLeavingAGapInEachRow()
{
    for (std::int32_t row = 4; row < kWellRows; ++row)
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            game.well.at(column, row) =
                WellCell{column == row % kWellColumns ? std::uint8_t{0} : std::uint8_t{1}, row % 6};
}

inline void fillWholeWell()
{
    for (std::int32_t row = 0; row < kWellRows; ++row)
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            game.well.at(column, row) = WellCell{1, (row + column) % 6};
}

// A falling piece high up in the well that never reaches the blocks while measured.
inline void placeFallingPiece()
{
    game.current = PieceSlot{1, 2, 0, cellX(3), cellY(0)};
    game.next = PieceSlot{0, 4, 4, cellX(2), kSpawnY};
    game.shapeTable[0].colour = 2;
}
