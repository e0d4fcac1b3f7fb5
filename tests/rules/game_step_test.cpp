// SPDX-License-Identifier: MIT
#include "game_step.h"
#include "random.h"
#include "rules_fixture.h"

namespace {

// One game step on the falling piece, as the tick makes it.
void step(std::uint8_t key = kNoKey)
{
    // Passes game's own fields, so whatever gameStep changes shows in game for the checks that
    // follow.
    gameStep(key, game.current.x, game.current.y, game.shapeTable[game.current.type],
             game.tickCount, game.current, game.next);
}

}  // namespace

// Sets a known next piece, so hand-over checks can compare game.current with that slot.
class GameStepTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        game.next = PieceSlot{1, 3, kZ, cellX(2), kSpawnY};
    }
};

TEST_F(GameStepTest, GravityActsOnceEveryDropDelayPlusOneTicks)
{
    // Gravity waits dropDelay steps, each adding one to tickCount; the next step moves the piece
    // one row and zeroes the count, e.g. with delay 5, five steps stay in row 0 and the sixth
    // reaches row 1.
    for (std::int32_t dropDelay : {12, 5, 1}) {
        SCOPED_TRACE(dropDelay);
        // Placing the piece again at row 0 keeps each round independent of the last.
        placeCurrent(kI, 0, cellX(4), cellY(0));
        game.tickCount = 0;
        game.dropDelay = dropDelay;
        for (std::int32_t tick = 0; tick < dropDelay; ++tick) {
            step();
            EXPECT_EQ(game.current.y, cellY(0));
            EXPECT_EQ(game.tickCount, tick + 1);
        }
        step();
        EXPECT_EQ(game.current.y, cellY(1));
        EXPECT_EQ(game.tickCount, 0);
    }
}

TEST_F(GameStepTest, DropKeyFallsAtOnceAndRestartsTheCount)
{
    placeCurrent(kI, 0, cellX(4), cellY(0));
    game.tickCount = 5;
    // The drop key moves one row at once even though the count of 5 has not reached the delay, and
    // the count restarts.
    step(kKeyDrop);
    EXPECT_EQ(game.current.y, cellY(1));
    EXPECT_EQ(game.tickCount, 0);
}

TEST_F(GameStepTest, GravityStillActsWhenTheCountHasPassedTheDelay)
{
    // A speed-up can lower dropDelay below a count already made; the piece must not hang.
    placeCurrent(kI, 0, cellX(4), cellY(0));
    game.dropDelay = 3;
    // With the count at 7 and the delay at 3 the step still falls, so gravity must be due once the
    // count reaches or passes the delay, not only when it equals it.
    game.tickCount = 7;
    step();
    EXPECT_EQ(game.current.y, cellY(1));
    EXPECT_EQ(game.tickCount, 0);
}

TEST_F(GameStepTest, ShiftsMoveOneColumnUnlessAWallOrBlockIsInTheWay)
{
    struct Case {
        const char* what;
        std::uint8_t key;
        std::int32_t fromX, toX;
        bool blockAtColumn3;
    };
    // Upright four-in-a-line: its cells are in box column 1, so x = cellX(column - 1).
    const Case cases[] = {
        {"left in open well", kKeyLeft, cellX(4), cellX(3), false},
        {"right in open well", kKeyRight, cellX(4), cellX(5), false},
        {"left at column 0", kKeyLeft, cellX(-1), cellX(-1), false},
        {"right at column 9", kKeyRight, cellX(8), cellX(8), false},
        {"left onto a block", kKeyLeft, cellX(3), cellX(3), true},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case clears the block and piece left by the case before.
        SetUp();
        // settle(3, 5) puts a block in column 3, row 5; the piece at cellX(3) covers column 4,
        // rows 3 to 6, so a left shift would overlap it and is refused.
        if (c.blockAtColumn3)
            settle(3, 5);
        placeCurrent(kI, 0, c.fromX, cellY(3));
        step(c.key);
        EXPECT_EQ(game.current.x, c.toX) << c.what;
        EXPECT_EQ(game.current.y, cellY(3)) << c.what;
        // A refused shift neither raises lockPending nor settles the piece; only the settled
        // block, if any, stays in the well.
        EXPECT_EQ(game.lockPending, 0) << c.what;
        EXPECT_EQ(occupiedCells(), c.blockAtColumn3 ? 1 : 0) << c.what;
    }
}

TEST_F(GameStepTest, AShiftAndDueGravityActInTheSameStep)
{
    placeCurrent(kI, 0, cellX(4), cellY(3));
    // A count equal to the delay makes gravity due in this very step, so the shift and the fall
    // both happen.
    game.tickCount = game.dropDelay;
    step(kKeyRight);
    EXPECT_EQ(game.current.x, cellX(5));
    EXPECT_EQ(game.current.y, cellY(4));
}

TEST_F(GameStepTest, TurnsStepTheRotationBothWays)
{
    // From rotation 1, forward gives 2, two backs give 0, and a third back wraps to 3.
    placeCurrent(kT, 1, cellX(3), cellY(5));
    step(kKeyTurnForward);
    EXPECT_EQ(game.current.rotation, 2);
    step(kKeyTurnBack);
    step(kKeyTurnBack);
    EXPECT_EQ(game.current.rotation, 0);
    step(kKeyTurnBack);
    EXPECT_EQ(game.current.rotation, 3);
}

TEST_F(GameStepTest, ATurnOntoABlockIsRefusedAndLocksNothing)
{
    // Lying at row 6, turning upright would cover rows 5..8 of box column 1.
    settle(5, 8);
    placeCurrent(kI, 1, cellX(4), cellY(5));
    // Refused: rotation stays 1, no lock is pending and the well holds only the settled block.
    step(kKeyTurnForward);
    EXPECT_EQ(game.current.rotation, 1);
    EXPECT_EQ(game.lockPending, 0);
    EXPECT_EQ(occupiedCells(), 1);
}

TEST_F(GameStepTest, ATurnOntoABlockBelowTheFloorLineLocksNothingEither)
{
    // The block sits in column 5, row 19, the upright piece's column at x = cellX(4).
    settle(5, 19);
    placeCurrent(kI, 1, cellX(4), cellY(17));  // lying in row 18
    // Both the block and the floor are in the way; the turn is refused with no lock and no
    // hand-over.
    step(kKeyTurnForward);                     // upright would need rows 17..20
    EXPECT_EQ(game.current.rotation, 1);
    EXPECT_EQ(occupiedCells(), 1);
    EXPECT_EQ(game.current.type, kI) << "no hand-over";
}

TEST_F(GameStepTest, ATurnReachingBelowTheFloorLocksThePieceUnturned)
{
    struct Case {
        std::uint8_t key;
        bool gravityDue;
        std::int32_t lockedRow;
    };
    // A turn whose only obstacle is the floor locks the piece as it lies, in row 18; when gravity
    // is also due the cells end one row lower, in row 19.
    for (const Case c : {Case{kKeyTurnForward, false, 18}, Case{kKeyTurnBack, false, 18},
                         Case{kKeyTurnForward, true, 19}}) {
        SetUp();
        settle(0, 5);                                 // a block elsewhere plays no part
        placeCurrent(kI, 1, cellX(3), cellY(17), 2);  // lying in row 18, columns 3..6
        game.tickCount = c.gravityDue ? game.dropDelay : 0;
        // Kept to show that the next slot became the current piece.
        const PieceSlot formerNext = game.next;
        step(c.key);
        for (std::int32_t column = 3; column <= 6; ++column) {
            EXPECT_EQ(game.well.at(column, c.lockedRow).occupied, 1) << column;
            EXPECT_EQ(game.well.at(column, c.lockedRow).colour, 2) << column;
        }
        // Four locked cells plus the block in column 0, row 5.
        EXPECT_EQ(occupiedCells(), 5);
        EXPECT_EQ(game.current, formerNext);
    }
}

TEST_F(GameStepTest, APieceOnTheFloorLocksAtTheNextGravityStepAndHandsOver)
{
    fakeSystem.clockSeconds = 1;  // v = 41: the new next is type 6, column 5, rotation 2, colour 5
    placeCurrent(kO, 0, cellX(3), cellY(17), 3);  // square in rows 18-19
    const PieceSlot formerNext = game.next;
    game.score = 50;

    step();  // gravity not due: it rests without locking
    EXPECT_EQ(occupiedCells(), 0);
    EXPECT_EQ(game.current.type, kO);

    // Gravity is now due and the square cannot go lower, so it locks where it rests.
    game.tickCount = game.dropDelay;
    step();
    EXPECT_EQ(occupiedCells(), 4);
    for (auto [column, row] : {std::pair{4, 18}, {5, 18}, {4, 19}, {5, 19}})
        EXPECT_EQ(game.well.at(column, row).colour, 3);
    EXPECT_EQ(game.current, formerNext);
    EXPECT_EQ(game.next, (PieceSlot{2, 5, kZ, cellX(5), kSpawnY}));
    // 50 + 5: the hand-over spawns a new next piece, and each spawn adds five.
    EXPECT_EQ(game.score, 55);
}

TEST_F(GameStepTest, APieceLandingOnABlockLocksAboveIt)
{
    settle(4, 10);
    placeCurrent(kO, 0, cellX(3), cellY(7));  // square in rows 8-9, columns 4-5
    // The drop finds the block in row 10 below the square's column 4, so the square locks in rows
    // 8 and 9: four cells plus the block make five.
    step(kKeyDrop);
    EXPECT_EQ(occupiedCells(), 5);
    EXPECT_EQ(game.well.at(4, 9).occupied, 1);
    EXPECT_EQ(game.well.at(5, 8).occupied, 1);
}

TEST_F(GameStepTest, ABlockedPieceStickingOutAboveTheTopResetsTheGameAndPlaysOn)
{
    for (std::int32_t row = 2; row < kWellRows; ++row)
        fillRow(row, 9);
    game.score = 700;
    game.lines = 12;
    game.levelLines = 2;
    game.dropDelay = 8;
    placeCurrent(kI, 0, cellX(3), cellY(-2));  // rows -2..1 above the block in row 2
    const PieceSlot formerNext = game.next;

    // The blocked piece has cells above row 0, so the game resets: all 20 rows are swept, the
    // counters restart, and the same piece stays current at its place instead of handing over.
    step(kKeyDrop);
    EXPECT_EQ(occupiedCells(), 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.lines, 0);
    EXPECT_EQ(game.levelLines, 0);
    EXPECT_EQ(game.dropDelay, kStartDropDelay);
    EXPECT_EQ(fakeSystem.animatedRows.size(), 20u);
    EXPECT_EQ(game.current, (PieceSlot{0, 4, kI, cellX(3), cellY(-2)}));
    EXPECT_EQ(game.next, formerNext);
    EXPECT_EQ(game.tickCount, 0);

    step(kKeyDrop);
    EXPECT_EQ(game.current.y, cellY(-1)) << "the same piece falls on into the empty well";
}

TEST_F(GameStepTest, TheFirstStepsAfterStartUpNeverLock)
{
    // Each key in turn, on a fresh fixture with a newly spawned current and next piece above the
    // well: the first step must neither lock nor hand over.
    for (std::uint8_t key :
         {kNoKey, kKeyDrop, kKeyLeft, kKeyRight, kKeyTurnBack, kKeyTurnForward}) {
        SetUp();
        spawnColouredPiece(game.current);
        spawnColouredPiece(game.next);
        const PieceSlot start = game.current;
        step(key);
        EXPECT_EQ(game.current.type, start.type) << key;
        EXPECT_EQ(occupiedCells(), 0) << key;
        // Two spawns at five each; a lock with hand-over would have added a third five.
        EXPECT_EQ(game.score, 10) << key;
    }
}
