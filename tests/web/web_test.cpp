// SPDX-License-Identifier: MIT
// The web build in headless Chromium, played with key events and checked against
// where the camera puts things, as the desktop's end-to-end tests check the real
// program. The page's calendar clock is frozen (its timers run on), so the pieces
// are known: at 00:00:00 each one is a blue square that spawns over columns 3-4, at
// 00:00:08 a yellow L lying over columns 4-6. The text is read against the 9 x 15
// font as the desktop's toolkit draws it on an Xvfb of the test's own.
#include "web_fixture.h"

#include <initializer_list>

TEST_F(Web, TheFirstFrameShowsTheWellThePreviewAndTheText)
{
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares));
    const View view;
    const Screenshot shot = page->capture();
    ASSERT_TRUE(fullSize(shot)) << describe(shot);
    EXPECT_LE(edgeOffset(shot, project(view, 0, -301, 0), 0, 1, grey(0.95)), 1) << "top edge";
    EXPECT_TRUE(near(pixelAt(shot, view, 0, 0, 0), grey(0.95))) << "back wall";
    EXPECT_TRUE(near(pixelAt(shot, view, 150, 0, -15), grey(0.5))) << "right wall";
    EXPECT_TRUE(near(pixelAt(shot, view, 0, 300, -15), grey(0.4))) << "floor";
    EXPECT_TRUE(near(shot.at(412, 300), {0, 0, 0})) << "right of the 400-pixel viewport";
    for (auto [left, top] : {std::pair{205, -20}, {235, -20}, {205, 10}, {235, 10}})
        EXPECT_TRUE(near(pixelAt(shot, view, left + 14, top + 14, -28), {0, 0, 255}))
            << "preview " << left << "," << top;
    EXPECT_TRUE(near(pixelAt(shot, view, 205 + 14, -20, -14), {0, 0, channel(0.75)}));
    EXPECT_TRUE(near(pixelAt(shot, view, 205, -20 + 14, -14), {0, 0, channel(0.5)}));
    EXPECT_TRUE(hudReads(shot, "10", "0")) << describe(shot);
    EXPECT_FALSE(hudReads(shot, "16", "0")) << "the reading must tell digits apart";
    EXPECT_EQ(count(shot, CellLook::kSettled), 0u);
    EXPECT_EQ(count(shot, CellLook::kOther), 0u);
}

TEST_F(Web, LetterAndArrowKeysShiftTurnAndDropThePiece)
{
    ASSERT_NO_FATAL_FAILURE(open(kYellowLs));
    ASSERT_NO_FATAL_FAILURE(bringPieceIntoView());
    const Cells lying = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};    // rotation 1
    const Cells upright = {{0, 0}, {0, 1}, {0, 2}, {1, 2}};  // rotation 0
    const Cells hanging = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};  // rotation 2
    ASSERT_EQ(normalised(falling()), lying);
    ASSERT_EQ(minColumn(falling()), 4);

    struct Step {
        const char* key;
        Cells shape;
        int column;  // leftmost filled column afterwards
    };
    const Step steps[] = {
        {"d", lying, 3},          {"f", lying, 4},     {"ArrowLeft", lying, 3},
        {"ArrowRight", lying, 4}, {"e", upright, 5},   {"Space", lying, 4},
        {"ArrowUp", upright, 5},  {"Space", lying, 4}, {"Space", hanging, 4},
    };
    for (const Step& step : steps) {
        page->tap(step.key);
        EXPECT_TRUE(shows(
            std::string("the piece after ") + step.key,
            [&](const Screenshot& shot) {
                const Cells now = cellsOf(shot, CellLook::kFalling);
                return normalised(now) == step.shape && minColumn(now) == step.column;
            },
            5s));
    }

    // One row a press, with the presses a few ticks apart so that a slow tick cannot
    // merge them; gravity may add a row before the first press is taken, no more.
    for (const char* key : {"g", "ArrowDown"}) {
        const int before = minRow(falling());
        for (int press = 0; press < 4; ++press) {
            page->tap(key);
            std::this_thread::sleep_for(150ms);
        }
        EXPECT_TRUE(shows(
            std::string("four rows down after four presses of ") + key,
            [&](const Screenshot& shot) {
                return minRow(cellsOf(shot, CellLook::kFalling)) - before >= 4;
            },
            2s));
        EXPECT_LE(minRow(falling()) - before, 5) << key;
    }

    // Dropped to the floor, the piece settles at three-quarter brightness.
    ASSERT_TRUE(tapUntil(
        "the piece settled", "g",
        [](const Screenshot& shot) { return count(shot, CellLook::kSettled) == 4; }, 40));
    const Screenshot shot = page->capture();
    const Cells settled = cellsOf(shot, CellLook::kSettled);
    EXPECT_EQ(normalised(settled), hanging);
    EXPECT_EQ(minRow(settled), 17);
}

TEST_F(Web, PauseFreezesThePictureAndResumes)
{
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares));
    ASSERT_NO_FATAL_FAILURE(bringPieceIntoView());
    page->tap("p");
    std::this_thread::sleep_for(300ms);
    const Screenshot frozen = page->capture();
    ASSERT_TRUE(fullSize(frozen)) << describe(frozen);
    std::this_thread::sleep_for(1500ms);  // two gravity steps would have fallen by now
    EXPECT_TRUE(page->capture() == frozen) << "the picture changed while paused";
    page->tap("p");
    EXPECT_TRUE(shows(
        "the piece falling again", [&](const Screenshot& shot) { return !(shot == frozen); }, 5s));
}

TEST_F(Web, TheViewSwingsToBothLimitsAndTheTextTurnsWithIt)
{
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares));
    page->tap("p");  // the game holds still; the view turns all the same
    struct Limit {
        const char* key;
        int presses;
        View view;
    };
    for (const Limit& limit : {Limit{"a", 40, {425, 600, -92}}, Limit{"s", 50, {425, 600, -18}}}) {
        for (int press = 0; press < limit.presses; ++press)
            page->tap(limit.key);
        ASSERT_TRUE(shows(
            std::string("the view at its limit after presses of ") + limit.key,
            [&](const Screenshot& shot) { return frameMatches(shot, limit.view); }, 10s));
        const Screenshot turned = page->capture();
        EXPECT_TRUE(near(pixelAt(turned, limit.view, 0, 0, 0), grey(0.95))) << "back wall";
        EXPECT_TRUE(hudReads(turned, "10", "0", limit.view))
            << "the text turned with the well: " << describe(turned);
        for (int press = 0; press < 5; ++press)
            page->tap(limit.key);
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(page->capture() == turned) << "the view stops at its limit";
    }
}

TEST_F(Web, FullRowsSlideOutFrameByFrameAndScore)
{
    // Five squares side by side fill rows 18 and 19: 10 at the start, 5 for each of
    // five more pieces, 400 for the two rows. Row 18 slides out first, while row 19
    // stands full below it, then row 19: each in ten frames, 40 units apart.
    //
    // Each frame reaches the screen when the browser begins a paint between it and
    // the next: the page's animation frames are counted between the frames the game
    // draws. Only the first frame of the slide may replace the tick's own frame
    // unpainted, as a buffer swap does on the desktop. The browser's recording of
    // what it paints shows whole frames of the slide; it keeps up with only some of
    // the paints on a busy machine, so it is not counted frame by frame.
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares, {}, true));
    const Pixel settled{0, 0, channel(0.75)};
    ASSERT_NO_FATAL_FAILURE(fillTheBottomRowsButOneSquare());
    page->paints();  // from here on
    ASSERT_TRUE(page->startRecording()) << page->lastError();
    const testing::AssertionResult cleared = tapUntil(
        "the well empty again", "g",
        [&](const Screenshot& shot) { return count(shot, CellLook::kSettled) == 0; }, 40);
    EXPECT_TRUE(shows(
        "the score of two rows", [&](const Screenshot& shot) { return hudReads(shot, "435", "2"); },
        5s));
    const std::vector<Screenshot> frames = page->stopRecording();
    const std::vector<int> paints = page->paints();
    ASSERT_TRUE(cleared);

    const auto unpainted = std::count(paints.begin(), paints.end(), 0);
    EXPECT_GE(paints.size(), 21u) << "frames drawn: the slide's 20 and the ticks' own";
    EXPECT_LE(unpainted, 1) << "frames drawn over before the browser began a paint, of "
                            << paints.size();

    // How far the slide had come in each recorded frame that shows it under way:
    // 1 to 9 while row 18 slides above a full row 19, 10 to 19 while row 19 slides
    // below an empty row 18; -1 for a picture that is neither.
    std::vector<int> progress;
    std::string seen;
    for (const Screenshot& frame : frames) {
        const auto upper = rowShift(frame, 18, settled), lower = rowShift(frame, 19, settled);
        if (!fullSize(frame) || !upper || !lower || (*upper <= 0 && *lower <= 0))
            continue;
        progress.push_back(*lower == 0 ? *upper / 40 : *upper == -1 ? 10 + *lower / 40 : -1);
        seen += std::to_string(progress.back()) + " ";
    }
    EXPECT_FALSE(progress.empty()) << "the recording never showed the rows on their way out, in "
                                   << frames.size() << " painted frames";
    EXPECT_EQ(std::count(progress.begin(), progress.end(), -1), 0)
        << "frames that are not the slide's: one row slides at a time, the other full or "
           "empty; recorded (-1 for those): "
        << seen;
}

TEST_F(Web, AToppedOutWellIsSweptEmptyAndTheScoreStartsAgain)
{
    // Every square drops where it spawns, over columns 3-4: ten fill them, the
    // eleventh tops the well out, and the sweep empties it row by row.
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares));
    size_t highest = 0;
    ASSERT_TRUE(tapUntil(
        "a stack of twenty settled cells, then the well empty", "g",
        [&](const Screenshot& shot) {
            const size_t settled = count(shot, CellLook::kSettled);
            highest = std::max(highest, settled);
            return highest >= 20 && settled == 0;
        },
        500));
    EXPECT_TRUE(shows(
        "the score started again",
        [&](const Screenshot& shot) {
            return hudReads(shot, "0", "0") || hudReads(shot, "5", "0");
        },
        5s));
}

TEST_F(Web, AHiddenTabKeepsPlayingAndShowsTheGameOnWhenShownAgain)
{
    // A hidden tab paints nothing, so a row clear there must not wait for paints.
    // Chromium wakes a hidden tab's timers once a second, which would make the
    // clear last many seconds; the test lifts that to see it end while hidden.
    ASSERT_NO_FATAL_FAILURE(open(kBlueSquares, {"--disable-background-timer-throttling"}));
    ASSERT_NO_FATAL_FAILURE(fillTheBottomRowsButOneSquare());
    // The last square one row above the floor: the next gravity step brings it
    // down, the one after locks it, within 26 ticks; then the rows slide out.
    ASSERT_TRUE(tapUntil(
        "the last square one row above the floor", "g",
        [](const Screenshot& shot) { return minRow(cellsOf(shot, CellLook::kFalling)) == 17; },
        20));
    ASSERT_TRUE(page->hide()) << page->lastError();
    std::this_thread::sleep_for(6s);
    ASSERT_TRUE(page->startRecording()) << page->lastError();
    ASSERT_TRUE(page->show()) << page->lastError();
    std::this_thread::sleep_for(1s);
    const std::vector<Screenshot> frames = page->stopRecording();
    int slidFrames = 0;
    for (const Screenshot& frame : frames)
        if (fullSize(frame)) {
            const auto upper = rowShift(frame, 18, {0, 0, channel(0.75)});
            const auto lower = rowShift(frame, 19, {0, 0, channel(0.75)});
            slidFrames += (upper && *upper > 0) || (lower && *lower > 0);
        }
    EXPECT_EQ(slidFrames, 0) << "the rows were still sliding out when the tab came back";
    EXPECT_TRUE(shows(
        "the rows gone and scored while hidden",
        [&](const Screenshot& shot) {
            return count(shot, CellLook::kSettled) == 0 && hudReads(shot, "435", "2");
        },
        5s));
    // And it plays on: the next square comes into view and moves.
    ASSERT_NO_FATAL_FAILURE(shiftTo(0));
}

TEST(WebPage, TheCanvasKeepsTheKeysAndTheyDoNotScrollThePage)
{
    // The page is a little taller than the browser's window, so keys that it let
    // through would scroll it.
    BrowserPage page({BRICKFALL_WEB_PAGE, kBlueSquares.time, {}});
    ASSERT_EQ(page.failure(), "");
    const std::string focusedAtTheTop = R"({"focused":"CANVAS","scrolled":0})";
    std::string seen;
    EXPECT_TRUE(waitFor([&] { return (seen = page.focus()) == focusedAtTheTop; }, 30s))
        << "awaited the canvas focused once the page has loaded; seen " << seen;
    for (const char* key : {"ArrowDown", "Space", "ArrowDown", "ArrowRight", "g"})
        page.tap(key);
    EXPECT_EQ(page.focus(), focusedAtTheTop) << "after the arrows, the space bar and a letter";
    ASSERT_TRUE(page.clickOutside()) << page.lastError();
    EXPECT_EQ(page.focus(), R"({"focused":"BODY","scrolled":0})")
        << "after a click beside the canvas";
    ASSERT_TRUE(page.click()) << page.lastError();
    EXPECT_EQ(page.focus(), focusedAtTheTop) << "after a click on the page and one on the canvas";
    EXPECT_EQ(page.problems(), "[]") << "console errors or policy violations";
}

TEST(WebWithoutWebGL, ThePageSaysSoInWords)
{
    BrowserPage page({BRICKFALL_WEB_PAGE, "", {"--disable-webgl", "--disable-3d-apis"}});
    ASSERT_EQ(page.failure(), "");
    std::string text;
    EXPECT_TRUE(
        waitFor([&] { return (text = page.text()).find("WebGL") != std::string::npos; }, 30s))
        << "awaited a message that names WebGL; the page says: " << text;
    EXPECT_EQ(page.problems(), "[]") << "console errors or uncaught exceptions";
}
