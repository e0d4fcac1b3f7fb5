// SPDX-License-Identifier: MIT
#include "rows.h"
#include "rules_fixture.h"

#include <climits>
#include <set>

// Helpers that fill the well with marks whose place and colour tell which row they came from, and
// read them back.
class RowsTest : public RulesTest {
protected:
    // Marks every row that is not to be full with one block in a column of its own,
    // its colour naming the row it came from, so moves can be traced.
    static void markRowsExcept(const std::set<std::int32_t>& fullRows)
    {
        // Row r's mark goes in column r % kWellColumns with colour r % kColours, so after rows
        // move, a row still names its origin.
        for (std::int32_t row = 0; row < kWellRows; ++row)
            if (fullRows.count(row) != 0)
                fillRow(row);
            else
                settle(row % kWellColumns, row, row % kColours);
    }

    static bool rowHoldsMarkOf(std::int32_t row, std::int32_t formerRow)
    {
        for (std::int32_t column = 0; column < kWellColumns; ++column) {
            // True only when the one occupied cell is formerRow's mark column and its colour
            // matches; e.g. with 10 columns, formerRow 13 needs column 3 and nothing else.
            const bool expected = column == formerRow % kWellColumns;
            if ((game.well.at(column, row).occupied != 0) != expected)
                return false;
        }
        return game.well.at(formerRow % kWellColumns, row).colour == formerRow % kColours;
    }

    static bool rowIsEmpty(std::int32_t row)
    {
        // Colour must also be 0, so a cleared cell may not keep its old colour.
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            if (game.well.at(column, row).occupied != 0 || game.well.at(column, row).colour != 0)
                return false;
        return true;
    }
};

TEST_F(RowsTest, WithoutFullRowsNothingChanges)
{
    markRowsExcept({});
    fillRow(7, 3);
    game.score = 90;
    // A copy, to check cell by cell that nothing moved.
    const Well before = game.well;
    clearFullRows();
    EXPECT_EQ(game.score, 90);
    EXPECT_EQ(game.lines, 0);
    EXPECT_EQ(game.levelLines, 0);
    // No animation and no redisplay request when nothing is cleared.
    EXPECT_TRUE(fakeSystem.animatedRows.empty());
    EXPECT_EQ(fakeSystem.redisplayRequests, 0);
    for (std::int32_t row = 0; row < kWellRows; ++row)
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            EXPECT_EQ(game.well.at(column, row).occupied, before.at(column, row).occupied);
}

TEST_F(RowsTest, FullRowsAreAnimatedTopDownRemovedAndScored)
{
    struct Case {
        std::set<std::int32_t> fullRows;
        std::vector<std::int32_t> animated;
        std::int32_t points;
    };
    // 200 points a row for one to three rows and 1600 for four, whether or not the rows touch.
    const Case cases[] = {
        {{0}, {0}, 200},
        {{18, 19}, {18, 19}, 400},
        {{17, 19}, {17, 19}, 400},
        {{5, 11, 19}, {5, 11, 19}, 600},
        {{16, 17, 18, 19}, {16, 17, 18, 19}, 1600},
        {{2, 3, 9, 14}, {2, 3, 9, 14}, 1600},
    };
    for (const Case& c : cases) {
        SetUp();
        markRowsExcept(c.fullRows);
        game.score = 15;
        game.lines = 3;
        game.levelLines = 3;
        clearFullRows();
        const auto n = static_cast<std::int32_t>(c.fullRows.size());
        EXPECT_EQ(fakeSystem.animatedRows, c.animated);
        // One redisplay request per cleared row.
        EXPECT_EQ(fakeSystem.redisplayRequests, n);
        EXPECT_EQ(game.score, 15 + c.points);
        EXPECT_EQ(game.lines, 3 + n);
        EXPECT_EQ(game.levelLines, 3 + n);

        // What is left is every other row, in order, packed down to the floor.
        std::int32_t row = kWellRows - 1;
        // From the floor up, the n-th surviving row must sit n rows above the bottom holding its
        // own mark; every row above the survivors must be empty.
        for (std::int32_t former = kWellRows - 1; former >= 0; --former)
            if (c.fullRows.count(former) == 0) {
                EXPECT_TRUE(rowHoldsMarkOf(row--, former)) << "former row " << former;
            }
        while (row >= 0)
            EXPECT_TRUE(rowIsEmpty(row--));
    }
}

TEST_F(RowsTest, DroppingTheBottomRowMovesTheWholeWellDown)
{
    markRowsExcept({});
    // Row 19 goes: every row above moves down one and row 0 empties.
    dropRowsAbove(19);
    EXPECT_TRUE(rowIsEmpty(0));
    for (std::int32_t row = 1; row < kWellRows; ++row)
        EXPECT_TRUE(rowHoldsMarkOf(row, row - 1)) << row;
}

TEST_F(RowsTest, DroppingRowZeroOnlyEmptiesIt)
{
    markRowsExcept({});
    // Nothing lies above row 0, so only row 0 is emptied.
    dropRowsAbove(0);
    EXPECT_TRUE(rowIsEmpty(0));
    for (std::int32_t row = 1; row < kWellRows; ++row)
        EXPECT_TRUE(rowHoldsMarkOf(row, row)) << row;
}

TEST_F(RowsTest, ResetSweepsEveryRowAndRestartsTheCounters)
{
    game.score = 4000;
    game.lines = 33;
    game.levelLines = 3;
    game.dropDelay = 9;
    game.tickCount = 4;
    game.paused = 1;
    game.viewYaw = -60;
    game.current = PieceSlot{1, 2, 3, 0, -90};
    game.next = PieceSlot{2, 1, 5, -60, kSpawnY};
    // The reset clears the well and restarts score, lines, levelLines and dropDelay, but keeps
    // tickCount, paused, viewYaw and both pieces as they were.
    resetGame();
    std::vector<std::int32_t> everyRow;
    for (std::int32_t row = 0; row < kWellRows; ++row)
        everyRow.push_back(row);
    EXPECT_EQ(fakeSystem.animatedRows, everyRow) << "an empty well is swept all the same";
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.lines, 0);
    EXPECT_EQ(game.levelLines, 0);
    EXPECT_EQ(game.dropDelay, kStartDropDelay);
    EXPECT_EQ(game.tickCount, 4);
    EXPECT_EQ(game.paused, 1);
    EXPECT_EQ(game.viewYaw, -60);
    EXPECT_EQ(game.current, (PieceSlot{1, 2, 3, 0, -90}));
    EXPECT_EQ(game.next, (PieceSlot{2, 1, 5, -60, kSpawnY}));
}

TEST_F(RowsTest, ResetEmptiesAFullWell)
{
    // Two full rows among marks: the reset empties every row, not only the full ones.
    markRowsExcept({3, 4});
    resetGame();
    for (std::int32_t row = 0; row < kWellRows; ++row)
        EXPECT_TRUE(rowIsEmpty(row)) << row;
}

TEST_F(RowsTest, CountersWrapInsteadOfOverflowing)
{
    // Four rows score 1600: INT_MAX - 99 + 1600 wraps to INT_MIN + 1500, lines INT_MAX + 4 to
    // INT_MIN + 3, and levelLines INT_MAX - 1 + 4 to INT_MIN + 2.
    markRowsExcept({16, 17, 18, 19});
    game.score = INT_MAX - 99;
    game.lines = INT_MAX;
    game.levelLines = INT_MAX - 1;
    clearFullRows();
    EXPECT_EQ(game.score, INT_MIN + 1500);
    EXPECT_EQ(game.lines, INT_MIN + 3);
    EXPECT_EQ(game.levelLines, INT_MIN + 2);
}
