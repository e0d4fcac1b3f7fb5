// SPDX-License-Identifier: MIT
// Every rules test starts from the process-start game state with the shapes loaded,
// the fake clock at 0 seconds and nothing recorded yet.
#pragma once

#include "fakes.h"
#include "game_state.h"
#include "shapes.h"

#include <gtest/gtest.h>

enum PieceType { kT = 0, kL = 1, kI = 2, kO = 3, kJ = 4, kS = 5, kZ = 6 };

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = GameState{};
        fakeSystem = FakeSystem{};
        loadShapes();
    }

    static void settle(std::int32_t column, std::int32_t row, std::int32_t colour = 1)
    {
        game.well.at(column, row) = WellCell{1, colour};
    }

    // Fills a row, leaving out one column when asked (-1 fills it whole).
    static void fillRow(std::int32_t row, std::int32_t gapColumn = -1, std::int32_t colour = 1)
    {
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            if (column != gapColumn)
                settle(column, row, colour);
    }

    static int occupiedCells()
    {
        int count = 0;
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            for (std::int32_t row = 0; row < kWellRows; ++row)
                count += game.well.at(column, row).occupied != 0;
        return count;
    }

    // Makes `current` the given piece and sets its shape's colour slot as the tick would.
    static void placeCurrent(PieceType type, std::int32_t rotation, std::int32_t x, std::int32_t y,
                             std::int32_t colour = 4)
    {
        game.current = PieceSlot{rotation, colour, type, x, y};
        game.shapeTable[type].colour = colour;
    }
};
