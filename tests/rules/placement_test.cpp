// SPDX-License-Identifier: MIT
#include "placement.h"
#include "rules_fixture.h"

// The upright four-in-a-line piece (type 2, rotation 0) fills box column 1 in all
// four box rows; the square (type 3) fills box rows 1-2 and box columns 1-2. Their
// empty box cells show that only filled cells are judged.
TEST_F(RulesTest, InBoundsJudgesFilledCellsAgainstTheWallsAndTheFloor)
{
    struct Case {
        const char* what;
        PieceType type;
        std::int32_t x, y;
        bool inBounds, raisesLock;
    };
    // Cells are 30 units: x = -180 puts box column 1 in column 0 and -210 in column -1; y = 180
    // puts the upright piece in rows 16 to 19 and 210 in rows 17 to 20. Only the cases below the
    // floor raise the lock, not those beyond a wall.
    const Case cases[] = {
        {"filled cells in column 9", kI, 90, 0, true, false},
        {"filled cells in column 10", kI, 120, 0, false, false},
        {"filled cells in column 0, box reaching left", kI, -180, 0, true, false},
        {"filled cells in column -1", kI, -210, 0, false, false},
        {"lowest filled cell in row 19", kI, -30, 180, true, false},
        {"lowest filled cell in row 20", kI, -30, 210, false, true},
        {"beyond a wall and below the floor", kI, 120, 210, false, true},
        {"square with empty box cells left of the wall", kO, -180, 0, true, false},
        {"square with empty box cells right of the wall", kO, 60, 0, true, false},
        {"square with empty box cells below the floor", kO, 0, 210, true, false},
        {"filled cells above the top", kI, -30, -420, true, false},
    };
    for (const Case& c : cases) {
        // Cleared before each case because pieceInBounds only ever sets it, as the next test
        // shows.
        game.lockPending = 0;
        EXPECT_EQ(pieceInBounds(game.shapeTable[c.type], c.x, c.y, 0), c.inBounds) << c.what;
        EXPECT_EQ(game.lockPending, c.raisesLock ? 1 : 0) << c.what;
    }
}

TEST_F(RulesTest, InBoundsNeverClearsARaisedLock)
{
    // Once set, lockPending stays 1 through both an in-bounds and an out-of-bounds check:
    // pieceInBounds never resets it.
    game.lockPending = 1;
    EXPECT_TRUE(pieceInBounds(game.shapeTable[kI], -30, 0, 0));
    EXPECT_EQ(game.lockPending, 1);
    EXPECT_FALSE(pieceInBounds(game.shapeTable[kI], 120, 0, 0));
    EXPECT_EQ(game.lockPending, 1);
}

TEST_F(RulesTest, FitsComparesOnlyFilledCellsInsideTheWell)
{
    // Blocks in column 5, row 10 and in column 0, row 19.
    settle(5, 10);
    settle(0, 19);
    struct Case {
        const char* what;
        std::int32_t x, y, rotation;
        bool fits;
    };
    // Upright: box column 1, rows y..y+3. Lying: box row 1, columns x..x+3.
    const Case cases[] = {
        {"upright over the block", cellX(4), cellY(8), 0, false},
        {"upright one column left of the block", cellX(3), cellY(8), 0, true},
        {"upright ending just above the block", cellX(4), cellY(6), 0, true},
        {"upright through the floor beside blocks", cellX(4), cellY(18), 0, true},
        {"lying with its row on the block", cellX(2), cellY(9), 1, false},
        {"lying one row higher", cellX(2), cellY(8), 1, true},
        {"lying partly beyond the right wall", cellX(8), cellY(9), 1, true},
        {"upright partly below the floor, on a block", cellX(-1), cellY(18), 0, false},
    };
    // Cells beyond a wall or below the floor count as free here; only a block inside the well
    // refuses a fit, e.g. upright at cellX(-1), rows 18 to 21, meets the block in column 0, row
    // 19.
    for (const Case& c : cases)
        EXPECT_EQ(pieceFits(c.x, c.y, game.shapeTable[kI], c.rotation), c.fits) << c.what;
}

TEST_F(RulesTest, AboveTopLooksForAnyFilledCellAboveRowZero)
{
    struct Case {
        const char* what;
        PieceType type;
        std::int32_t y;
        bool aboveTop;
    };
    const Case cases[] = {
        {"upright with its top cell in row -1", kI, -330, true},
        {"upright with its top cell in row 0", kI, -300, false},
        {"T with an empty box row 0 in row -1", kT, -330, false},
        {"T with its top cell in row -1", kT, -360, true},
        {"deep in the well", kO, 0, false},
    };
    // Rotation 0 throughout; y = -330 puts box row 0 in row -1 and -300 in row 0, so the upright
    // piece is above the top only at -330, while the T, whose box row 0 is empty, needs -360.
    for (const Case& c : cases)
        EXPECT_EQ(pieceAboveTop(game.shapeTable[c.type], 0, c.y), c.aboveTop) << c.what;
}

TEST_F(RulesTest, EverySpawnPlacementFitsIsInBoundsAndIsAboveTheTop)
{
    // A full well shows that spawn places lie wholly above row 0, where blocks are not compared.
    for (std::int32_t row = 0; row < kWellRows; ++row)
        fillRow(row);
    // The rotations 0 to 2 and columns 0 to 5 that a spawn can draw, as random_test checks them.
    for (int type = 0; type < kPieceTypes; ++type)
        for (std::int32_t rotation = 0; rotation < 3; ++rotation)
            for (std::int32_t column = 0; column < 6; ++column) {
                const PieceShape& shape = game.shapeTable[type];
                const std::int32_t x = cellX(column);
                EXPECT_TRUE(pieceFits(x, kSpawnY, shape, rotation));
                EXPECT_TRUE(pieceInBounds(shape, x, kSpawnY, rotation));
                EXPECT_TRUE(pieceAboveTop(shape, rotation, kSpawnY));
            }
    // None of these checks raised the lock.
    EXPECT_EQ(game.lockPending, 0);
}
