// SPDX-License-Identifier: MIT
#include "drawing_fixture.h"
#include "scene_hooks.h"

// Drives animateRowClear against the recording fakes and checks the result: ten frames, each
// cleared, drawn with the score and lines text, posted, swapped and followed by a sleep of 5. Only
// the settled blocks appear in them, with the chosen row shifted further left each frame and the
// falling piece left out.
TEST_F(DrawingTest, ARowSlidesOutOverTenShownFramesWithoutThePieces)
{
    game.well.at(9, 18) = WellCell{1, 2};
    game.well.at(0, 19) = WellCell{1, 4};
    game.current = PieceSlot{0, 1, 3, -90, -300};  // would show in a normal frame
    game.score = 1234;
    animateRowClear(18);

    EXPECT_EQ(fakeSystem.sleeps, std::vector<std::int32_t>(10, 5));
    EXPECT_EQ(glRecorder.count("glClear"), 10);
    EXPECT_EQ(glRecorder.count("glutPostRedisplay"), 10);
    EXPECT_EQ(glRecorder.count("glutSwapBuffers"), 10);
    std::string frameTexts;
    for (int frame = 0; frame < 10; ++frame)
        frameTexts += "Score: 1234Lines: 0";
    EXPECT_EQ(glRecorder.text(), frameTexts);

    std::vector<DrawnCube> expected;
    // Column 9 lands at x = -150 + 30 * 9 = 120, and each frame moves row 18 a further 40 to the
    // left, so its cube runs 120, 80, ... -240 while row 19's cube stays at -150.
    for (int shift = 0; shift < 400; shift += 40) {
        expected.push_back(cube(120 - shift, 240, palette[2], 0.75));
        expected.push_back(cube(-150, 270, palette[4], 0.75));
    }
    EXPECT_EQ(cubesIn(glRecorder.calls), expected) << "only the settled blocks, one row shifted";
}

TEST_F(DrawingTest, EachAnimationFrameIsClearedFramedTextedShownAndPaused)
{
    animateRowClear(0);  // an empty row still plays all ten frames
    const std::vector<GlCall>& calls = glRecorder.calls;
    // All ten frames make the same calls, so the record splits into ten equal blocks, which the
    // ASSERT confirms before they are indexed.
    const size_t frameCalls = calls.size() / 10;
    ASSERT_EQ(calls.size(), frameCalls * 10);
    for (size_t frame = 0; frame < 10; ++frame) {
        const size_t first = frame * frameCalls;
        EXPECT_EQ(calls[first].name, "glClear");
        EXPECT_EQ(calls[first + 1], (GlCall{"glColor3f", {0.95f, 0.95f, 0.95f}}));
        EXPECT_EQ(calls[first + frameCalls - 3].name, "glutPostRedisplay");
        EXPECT_EQ(calls[first + frameCalls - 2].name, "glFlush");
        EXPECT_EQ(calls[first + frameCalls - 1].name, "glutSwapBuffers");
    }
}
