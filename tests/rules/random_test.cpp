// SPDX-License-Identifier: MIT
#include "random.h"
#include "rules_fixture.h"

TEST_F(RulesTest, DrawsFollowTheClockSeededGenerator)
{
    struct Case {
        std::uint32_t seconds;
        std::int32_t below7, below6, below3;  // v = 38, 41 and 45
    };
    // All draws of one case come from the same value v, taken modulo the bound: 38 % 7 = 3, 38 % 6
    // = 2, 38 % 3 = 2; randomColour gives the same as randomBelow(6).
    for (const Case c : {Case{0, 3, 2, 2}, Case{1, 6, 5, 2}, Case{2, 3, 3, 0}}) {
        fakeSystem.clockSeconds = c.seconds;
        EXPECT_EQ(randomBelow(7), c.below7) << c.seconds;
        EXPECT_EQ(randomBelow(6), c.below6) << c.seconds;
        EXPECT_EQ(randomBelow(3), c.below3) << c.seconds;
        EXPECT_EQ(randomColour(), c.below6) << c.seconds;
    }
}

TEST_F(RulesTest, DrawsUseOnlyBits16To30OfTheState)
{
    // 0xFFFFFFFF seconds: the state wraps modulo 2^32 and the top bit never shows.
    fakeSystem.clockSeconds = 0xFFFFFFFFu;
    // Computed in uint32 arithmetic, so it wraps as the state does; the shift and the mask 0x7FFF
    // keep bits 16 to 30 only.
    const std::uint32_t state = 0xFFFFFFFFu * 214013u + 2531011u;
    EXPECT_EQ(randomBelow(32768), static_cast<std::int32_t>((state >> 16) & 0x7FFF));
    // Any value modulo 1 is 0.
    EXPECT_EQ(randomBelow(1), 0);
}

TEST_F(RulesTest, SpawnedPiecesStartAboveTheWellInOneOfSixColumns)
{
    // Every seventh second below 2000, to sample many seeds.
    for (std::uint32_t seconds = 0; seconds < 2000; seconds += 7) {
        fakeSystem.clockSeconds = seconds;
        PieceSlot slot{};
        spawnPiece(slot);
        slot.colour = randomColour();
        SCOPED_TRACE(seconds);
        EXPECT_EQ(slot.y, kSpawnY);
        EXPECT_EQ(slot.x, -150 + 30 * slot.colour) << "type, column and colour share one draw";
        EXPECT_EQ(slot.rotation, slot.colour % 3);
        EXPECT_GE(slot.type, 0);
        EXPECT_LT(slot.type, kPieceTypes);
        const PieceShape& shape = game.shapeTable[slot.type];
        for (int i = 0; i < kBoxSide; ++i)
            for (int j = 0; j < kBoxSide; ++j)
                if (shape.filled(i, j, slot.rotation)) {
                    // Every filled cell of the drawn shape, at the drawn rotation, lies above row
                    // 0.
                    EXPECT_LT(rowOf(slot.y) + i, 0);
                }
    }
}

TEST_F(RulesTest, EachSpawnScoresFiveAndLeavesTheColourToTheCaller)
{
    game.score = 100;
    PieceSlot slot{};
    slot.colour = 5;
    spawnPiece(slot);
    // Spawning adds five and leaves the colour alone; the caller draws it with randomColour, as
    // the test above does.
    EXPECT_EQ(game.score, 105);
    EXPECT_EQ(slot.colour, 5);
}

TEST_F(RulesTest, SpawningWrapsTheScorePastTheLargestValue)
{
    game.score = 2147483645;
    PieceSlot slot{};
    spawnPiece(slot);
    // 2147483645 + 5 passes the largest int by 3 and wraps to INT_MIN + 2, which is -2147483646.
    EXPECT_EQ(game.score, -2147483646);
}
