// SPDX-License-Identifier: MIT
#include "drawing_fixture.h"
#include "input.h"

// Each case starts from a fixed current slot and a fixed next slot, so a move or a lock can be
// checked against known values.
class InputTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // An upright line in column 4, rows 5..8, in an empty well.
        game.current = PieceSlot{0, 3, 2, cellX(3), cellY(5)};
        game.next = PieceSlot{1, 5, 6, cellX(1), kSpawnY};
    }

    static void tick()
    {
        // The recorder is cleared first, so each tick's GL calls are seen on their own.
        glRecorder = GlRecorder{};
        onIdle();
    }
};

TEST_F(InputTest, EveryKeyIsRecordedAndOnlyLowerCasePTogglesThePause)
{
    for (int code = 0; code < 256; ++code) {
        game.paused = 0;
        onKeyboard(static_cast<unsigned char>(code), 10, 20);
        // The handler only stores the key; the tick acts on it. 'p' alone also toggles the pause
        // at once, in the handler itself.
        EXPECT_EQ(game.pendingKey, code);
        EXPECT_EQ(game.paused, code == 'p' ? 1 : 0) << code;
    }
}

TEST_F(InputTest, SpecialKeysAreRecordedByTheirLowByteUpToInsert)
{
    struct Case {
        int code;
        int recorded;  // -1: ignored, the pending key stays as it was
    };
    std::vector<Case> cases;
    for (int f = 1; f <= 12; ++f)
        cases.push_back({f, f});
    // Special codes 100 to 108 are the byte values of 'd' to 'l', so the arrows are recorded as
    // those letters and then play as them.
    for (int code = 100; code <= 108; ++code)
        cases.push_back({code, 'd' + (code - 100)});  // arrows: d e f g, then h .. l
    for (int code : {109, 110, 111, 112, 113, 114, 115, 116, 117, 300, -1})
        cases.push_back({code, -1});  // modifiers and the like must not alias letters
    for (const Case& c : cases) {
        // The pending key is reset before each call, so an ignored code shows up as kNoKey left in
        // place.
        game.pendingKey = kNoKey;
        game.paused = 0;
        onSpecialKey(c.code, 0, 0);
        EXPECT_EQ(game.pendingKey, c.recorded < 0 ? kNoKey : c.recorded) << c.code;
        EXPECT_EQ(game.paused, 0) << c.code;
    }
}

TEST_F(InputTest, ArrowKeysPlayAsTheirLetters)
{
    struct Case {
        int special;
        unsigned char letter;
    };
    for (const Case c : {Case{100, 'd'}, Case{101, 'e'}, Case{102, 'f'}, Case{103, 'g'}}) {
        SetUp();
        onKeyboard(c.letter, 0, 0);
        tick();
        const PieceSlot byLetter = game.current;
        SetUp();
        onSpecialKey(c.special, 0, 0);
        tick();
        EXPECT_EQ(game.current, byLetter) << c.special;
        // This check confirms the key really moved the piece, so the equality above is not just
        // two unmoved pieces.
        EXPECT_FALSE(game.current == (PieceSlot{0, 3, 2, cellX(3), cellY(5)})) << c.special;
    }
}

TEST_F(InputTest, ATickStepsTheGameAsksForAFrameForgetsTheKeyAndSleeps)
{
    onKeyboard('f', 0, 0);
    tick();
    // 'f' moves the piece one column to the right. The tick posts one redisplay and sleeps 50.
    EXPECT_EQ(game.current.x, cellX(4));
    EXPECT_EQ(game.tickCount, 1);
    EXPECT_EQ(game.pendingKey, kNoKey);
    EXPECT_EQ(glRecorder.count("glutPostRedisplay"), 1);
    EXPECT_EQ(fakeSystem.sleeps, std::vector<std::int32_t>{50});
}

TEST_F(InputTest, APausedTickTurnsTheViewButLeavesTheGameAlone)
{
    onKeyboard('p', 0, 0);
    game.tickCount = game.dropDelay;  // gravity would be due
    tick();
    EXPECT_EQ(game.current, (PieceSlot{0, 3, 2, cellX(3), cellY(5)}));
    EXPECT_EQ(game.tickCount, game.dropDelay);
    EXPECT_EQ(game.shapeTable[2].colour, 0) << "no colour hand-over while paused";
    // A paused tick with no key makes no GL call at all.
    EXPECT_TRUE(glRecorder.calls.empty());
    EXPECT_EQ(game.pendingKey, kNoKey);

    onKeyboard('a', 0, 0);
    tick();
    // The yaw starts at -30. 'a' lowers it by 2 and rotates the view by +2 degrees about y.
    EXPECT_EQ(game.viewYaw, -32);
    EXPECT_EQ(glRecorder.calls,
              (std::vector<GlCall>{{"glRotatef", {2, 0, 1, 0}}, {"glutPostRedisplay", {}}}));
    EXPECT_EQ(fakeSystem.sleeps, (std::vector<std::int32_t>{50, 50}));

    onKeyboard('d', 0, 0);  // consumed while paused
    tick();
    onKeyboard('p', 0, 0);
    tick();
    // The 'd' was used up while paused, so unpausing does not replay it.
    EXPECT_EQ(game.current.x, cellX(3));
    EXPECT_EQ(game.paused, 0);
}

TEST_F(InputTest, KeysBetweenTwoTicksLeaveOnlyTheLastOneToAct)
{
    struct Case {
        const char* keys;
        bool paused;
        std::int32_t x;
    };
    // Only the last key before the tick acts, while every 'p' toggles as it arrives. For example,
    // "pfpd" ends unpaused with 'd' pending, so the piece moves one column left to cellX(2).
    for (const Case& c : {Case{"dp", true, cellX(3)}, Case{"pd", true, cellX(3)},
                          Case{"pp", false, cellX(3)}, Case{"pfpd", false, cellX(2)}}) {
        SetUp();
        for (const char* key = c.keys; *key != '\0'; ++key)
            onKeyboard(static_cast<unsigned char>(*key), 0, 0);
        tick();
        EXPECT_EQ(game.paused != 0, c.paused) << c.keys;
        EXPECT_EQ(game.current.x, c.x) << c.keys;
    }
}

TEST_F(InputTest, TheViewTurnsWithinItsLimitsAndEveryPressAsksForAFrame)
{
    struct Case {
        unsigned char key;
        std::int32_t finalYaw;
        int turns;
        float degrees;
    };
    // From -30, 'a' takes 31 steps of 2 down to -92 and 's' takes 6 steps up to -18. Further
    // presses do not turn the view, yet each press still posts a redisplay.
    for (const Case c : {Case{'a', -92, 31, 2}, Case{'s', -18, 6, -2}}) {
        SetUp();
        game.paused = 1;  // the view turns all the same, and no game frame muddles the count
        int rotations = 0, redisplays = 0;
        for (int press = 0; press < 40; ++press) {
            onKeyboard(c.key, 0, 0);
            tick();
            for (const GlCall& call : glRecorder.calls)
                if (call.name == "glRotatef") {
                    EXPECT_EQ(call, (GlCall{"glRotatef", {c.degrees, 0, 1, 0}}));
                    ++rotations;
                }
            redisplays += glRecorder.count("glutPostRedisplay");
        }
        EXPECT_EQ(game.viewYaw, c.finalYaw);
        EXPECT_EQ(rotations, c.turns);
        EXPECT_EQ(redisplays, 40);
    }
}

TEST_F(InputTest, UpperCaseLettersAreOtherKeys)
{
    for (unsigned char key : {'A', 'S', 'P', 'D', 'G'}) {
        SetUp();
        onKeyboard(key, 0, 0);
        tick();
        // Only the lower-case letters are bound.
        EXPECT_EQ(game.viewYaw, kStartViewYaw) << key;
        EXPECT_EQ(game.paused, 0) << key;
        EXPECT_EQ(game.current, (PieceSlot{0, 3, 2, cellX(3), cellY(5)})) << key;
    }
}

TEST_F(InputTest, ALockHandsTheNewPiecesColourToItsShapeBeforeTheFrame)
{
    game.current = PieceSlot{0, 3, 2, cellX(3), cellY(16)};  // upright on the floor
    game.shapeTable[2].colour = 3;
    // With the count at dropDelay, gravity is due, but the line already rests on the floor, so it
    // locks in row 19.
    game.tickCount = game.dropDelay;
    tick();
    // The settled cells take the colour held by the piece's shape entry, not the slot's colour.
    EXPECT_EQ(game.well.at(4, 19).colour, 3);
    EXPECT_EQ(game.current, (PieceSlot{1, 5, 6, cellX(1), kSpawnY}));
    // When the next piece becomes current, its slot colour is copied into its shape's entry within
    // the same tick. The old shape keeps its colour.
    EXPECT_EQ(game.shapeTable[6].colour, 5);
    EXPECT_EQ(game.shapeTable[2].colour, 3);
}

TEST_F(InputTest, TenClearedRowsSpeedTheGameUpOncePerTick)
{
    struct Case {
        std::int32_t levelLines, dropDelay, expectedLevelLines, expectedDropDelay;
    };
    // At 10 or more level lines, one tick takes 10 away and lowers dropDelay by 1, once only: 25
    // becomes 15, not 5. A dropDelay of 1 is left as it is, and so are its lines.
    for (const Case c : {Case{9, 12, 9, 12}, Case{10, 12, 0, 11}, Case{13, 5, 3, 4},
                         Case{25, 6, 15, 5}, Case{12, 1, 12, 1}}) {
        SetUp();
        game.levelLines = c.levelLines;
        game.dropDelay = c.dropDelay;
        game.tickCount = 0;
        tick();
        EXPECT_EQ(game.levelLines, c.expectedLevelLines) << c.levelLines << " " << c.dropDelay;
        EXPECT_EQ(game.dropDelay, c.expectedDropDelay) << c.levelLines << " " << c.dropDelay;
        EXPECT_EQ(game.tickCount, 1) << "the speed-up leaves the gravity count alone";
    }
}

TEST_F(InputTest, GravityGoesOnAfterATurnAtTheFloorAndASpeedUpInTheSameTick)
{
    // A lying line in row 18 whose turn would reach below the floor locks in the
    // tick that counts up to dropDelay; it completes row 18, the tenth row toward a
    // speed-up, and dropDelay falls below the count just made.
    for (std::int32_t column : {0, 1, 2, 7, 8, 9})
        game.well.at(column, 18) = WellCell{1, 2};
    game.current = PieceSlot{1, 3, 2, cellX(3), cellY(17)};
    game.shapeTable[2].colour = 3;
    game.levelLines = 9;
    // The tick raises the count to dropDelay, which is 12 here, so gravity acts in the same tick
    // as the turn.
    game.tickCount = game.dropDelay - 1;
    onKeyboard(' ', 0, 0);
    tick();
    ASSERT_EQ(game.lines, 1);
    ASSERT_EQ(game.dropDelay, 11);
    // The count of 12 is now past the new delay of 11.
    ASSERT_EQ(game.tickCount, 12);
    ASSERT_EQ(game.current.y, kSpawnY);

    // The next tick still drops the piece and resets the count to 0, even though the count passed
    // the delay instead of meeting it.
    tick();
    EXPECT_EQ(game.current.y, kSpawnY + kCellPitch) << "the new piece falls without a key";
    EXPECT_EQ(game.tickCount, 0);
}

TEST_F(InputTest, AFilledRowIsClearedScoredAndCountedInTheSameTick)
{
    for (std::int32_t column = 0; column < kWellColumns; ++column)
        if (column != 4)
            game.well.at(column, 19) = WellCell{1, 1};
    game.current = PieceSlot{0, 3, 2, cellX(3), cellY(16)};
    game.shapeTable[2].colour = 3;
    game.score = 10;
    onKeyboard('g', 0, 0);
    tick();
    EXPECT_EQ(game.lines, 1);
    EXPECT_EQ(game.levelLines, 1);
    // The score gains 205 for one lock and one cleared row.
    EXPECT_EQ(game.score, 10 + 5 + 200);
    // The line's three cells above row 19 each move down one row after the clear. The rest of row
    // 19 goes empty, since nothing lay above it.
    for (std::int32_t row = 17; row <= 19; ++row)
        EXPECT_EQ(game.well.at(4, row).occupied, 1) << row;
    EXPECT_EQ(game.well.at(0, 19).occupied, 0);
    // The animation sleeps once per frame before the tick sleeps its usual 50.
    EXPECT_EQ(fakeSystem.sleeps.size(), 11u) << "ten animation frames, then the tick's own sleep";
}
