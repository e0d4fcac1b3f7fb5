// SPDX-License-Identifier: MIT
// The real program on a real X server and OpenGL driver, played with real key
// events and checked against where the camera puts things. The calendar clock is
// set, so the pieces are known: at 00:00:00 each one is a blue square that spawns
// over columns 3-4, at 00:00:04 a cyan line standing in column 4, at 00:00:08 a
// yellow L lying over columns 4-6.
//
// The same scenarios play the Windows build under Wine (CTest label windows), where
// the clock cannot stay frozen: only the two pieces of start-up are known there.
// The scenarios that need every piece known are the KnownPieces ones, which run on
// Linux alone.
#include "camera.h"
#include "reference_text.h"
#include "x_session.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A calendar time to start at, and the colour of the pieces it gives.
struct KnownStart {
    const char* time;
    Pixel colour;
};
const KnownStart kBlueSquares{"1970-01-01 00:00:00", {0, 0, 255}};
const KnownStart kYellowLs{"1970-01-01 00:00:08", {255, 255, 0}};
const KnownStart kCyanLines{"1970-01-01 00:00:04", {0, 255, 255}};
const Pixel kBlack{0, 0, 0};

// True when some front face of the preview, right of the well, has the colour.
bool previewShows(const Screenshot& shot, Pixel colour)
{
    for (int x = 185; x < 300; x += 10)
        for (int y = -55; y < 70; y += 10)
            if (near(pixelAt(shot, View{}, x, y, -28), colour))
                return true;
    return false;
}

size_t count(const Screenshot& shot, const View& view, CellLook look)
{
    return cellsLooking(shot, view, look).size();
}

int minColumn(const Cells& cells) { return cells.empty() ? -1 : cells.begin()->first; }

int minRow(const Cells& cells)
{
    int row = 1000;
    for (const auto& cell : cells)
        row = std::min(row, cell.second);
    return row;
}

// The predicted edges of the well frame lie within a pixel of where the picture
// changes colour: the back wall's left and top edges, the floor's front edge.
void expectFrameWhereTheCameraPutsIt(const Screenshot& shot, const View& view)
{
    EXPECT_LE(edgeOffset(shot, project(view, -151, 0, 0), 1, 0, grey(0.95)), 1) << "left edge";
    EXPECT_LE(edgeOffset(shot, project(view, 0, -301, 0), 0, 1, grey(0.95)), 1) << "top edge";
    EXPECT_LE(edgeOffset(shot, project(view, 0, 300, -30), 0, -1, grey(0.4)), 1) << "floor edge";
    EXPECT_TRUE(near(pixelAt(shot, view, 0, 0, 0), grey(0.95))) << "back wall";
    EXPECT_TRUE(near(pixelAt(shot, view, 150, 0, -15), grey(0.5))) << "right wall";
    EXPECT_TRUE(near(pixelAt(shot, view, 0, 300, -15), grey(0.4))) << "floor";
    EXPECT_GT(textAt(shot, view, 180, 210).whitePixels.size(), 30u) << "score text";
    EXPECT_GT(textAt(shot, view, 180, 260).whitePixels.size(), 30u) << "lines text";
}

bool frameMatches(const Screenshot& shot, const View& view)
{
    return shot.width == view.windowWidth && shot.height == view.windowHeight &&
           edgeOffset(shot, project(view, -151, 0, 0), 1, 0, grey(0.95)) <= 1 &&
           edgeOffset(shot, project(view, 0, 300, -30), 0, -1, grey(0.4)) <= 1;
}

}  // namespace

class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { x = new VirtualDisplay; }
    static void TearDownTestSuite()
    {
        delete x;
        x = nullptr;
    }

    // Starts the game and waits for its first frame. Under Wine the clock runs from
    // the moment Wine starts, and on a busy machine the game's start-up may read the
    // next second; its pieces then are not the known ones, and it is started again.
    void start(const KnownStart& known)
    {
        ASSERT_NE(x->display(), nullptr) << "no Xvfb";
        for (int attempt = 0; attempt < 3; ++attempt) {
            game = std::make_unique<GameWindow>(*x, known.time);
            ASSERT_TRUE(game->found()) << "no window titled Brickfall";
            ASSERT_TRUE(waitFor([&] { return frameMatches(game->capture(), View{}); }, 10s));
            if (previewShows(game->capture(), known.colour))
                return;
        }
        FAIL() << "the pieces of start-up are not those of " << known.time;
    }

    // Taps the key until the picture shows what is wanted, a bounded number of times.
    bool tapUntil(unsigned long key, const std::function<bool(const Screenshot&)>& done,
                  int maxTaps)
    {
        for (int tap = 0; tap < maxTaps; ++tap) {
            if (done(game->capture()))
                return true;
            game->tap(key);
        }
        return done(game->capture());
    }

    Cells falling() { return cellsLooking(game->capture(), View{}, CellLook::kFalling); }

    PixelOffsets text(const std::string& line) { return referenceText(x->name(), line); }

    bool hudReads(const std::string& score, const std::string& lines)
    {
        const Screenshot shot = game->capture();
        return textReads(shot, View{}, 180, 210, text("Score: " + score)) &&
               textReads(shot, View{}, 180, 260, text("Lines: " + lines));
    }

    void bringPieceIntoView()
    {
        ASSERT_TRUE(tapUntil(
            XK_g,
            [](const Screenshot& shot) { return count(shot, View{}, CellLook::kFalling) == 4; },
            20));
    }

    // Drops one piece after another with its leftmost column at each of the given
    // columns; the last one is expected to complete rows, which then slide out.
    void dropEachAt(std::initializer_list<int> columns)
    {
        size_t settled = 0;
        for (int column : columns) {
            SCOPED_TRACE(column);
            bringPieceIntoView();
            const unsigned long key = minColumn(falling()) > column ? XK_d : XK_f;
            while (minColumn(falling()) != column) {
                const int from = minColumn(falling());
                ASSERT_NE(from, -1);
                game->tap(key);
                ASSERT_TRUE(waitFor([&] { return minColumn(falling()) != from; }, 2s));
            }
            settled += 4;
            const bool last = column == *(columns.end() - 1);
            ASSERT_TRUE(tapUntil(
                XK_g,
                [&](const Screenshot& shot) {
                    const size_t now = count(shot, View{}, CellLook::kSettled);
                    return last ? now == 0 : now == settled;
                },
                40));
        }
    }

    static VirtualDisplay* x;
    std::unique_ptr<GameWindow> game;
};

VirtualDisplay* EndToEnd::x = nullptr;

// Scenarios in which every piece must be the one the frozen clock gives.
class KnownPieces : public EndToEnd {};

TEST_F(EndToEnd, TheFirstFrameShowsTheWellThePreviewAndTheText)
{
    start(kBlueSquares);
    const View view;
    const Screenshot shot = game->capture();
    EXPECT_EQ(shot.width, 425);
    EXPECT_EQ(shot.height, 600);
    expectFrameWhereTheCameraPutsIt(shot, view);
    EXPECT_TRUE(near(shot.at(412, 300), kBlack)) << "right of the 400-pixel viewport";
    EXPECT_TRUE(near(shot.at(3, 3), kBlack));

    // The preview: a blue square, front faces at full shade, its top face at three
    // quarters and its left face at half.
    for (auto [left, top] : {std::pair{205, -20}, {235, -20}, {205, 10}, {235, 10}})
        EXPECT_TRUE(near(pixelAt(shot, view, left + 14, top + 14, -28), {0, 0, 255}))
            << left << "," << top;
    EXPECT_TRUE(near(pixelAt(shot, view, 205 + 14, -20, -14), {0, 0, channel(0.75)}));
    EXPECT_TRUE(near(pixelAt(shot, view, 205, -20 + 14, -14), {0, 0, channel(0.5)}));

    EXPECT_TRUE(textReads(shot, view, 180, 210, text("Score: 10")));
    EXPECT_TRUE(textReads(shot, view, 180, 260, text("Lines: 0")));
    EXPECT_FALSE(textReads(shot, view, 180, 210, text("Score: 16")))
        << "the reading must tell digits apart";
    EXPECT_EQ(count(shot, view, CellLook::kSettled), 0u);
    EXPECT_EQ(count(shot, view, CellLook::kOther), 0u);
}

TEST_F(EndToEnd, PauseFreezesThePictureAndResumes)
{
    start(kBlueSquares);
    bringPieceIntoView();
    game->tap(XK_p);
    std::this_thread::sleep_for(300ms);
    const Screenshot frozen = game->capture();
    std::this_thread::sleep_for(1500ms);  // two gravity steps would have fallen by now
    EXPECT_TRUE(game->capture() == frozen);
    game->tap(XK_p);
    EXPECT_TRUE(waitFor([&] { return !(game->capture() == frozen); }, 5s));
}

TEST_F(EndToEnd, TheViewSwingsToBothLimitsAndTheTextTurnsWithIt)
{
    start(kBlueSquares);
    game->tap(XK_p);  // the game holds still; the view turns all the same
    for (int press = 0; press < 40; ++press)
        game->tap(XK_a);
    const View leftmost{425, 600, -92};
    ASSERT_TRUE(waitFor([&] { return frameMatches(game->capture(), leftmost); }, 5s));
    const Screenshot turned = game->capture();
    expectFrameWhereTheCameraPutsIt(turned, leftmost);
    for (int press = 0; press < 5; ++press)
        game->tap(XK_a);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(game->capture() == turned) << "the view stops at its limit";

    for (int press = 0; press < 50; ++press)
        game->tap(XK_s);
    const View rightmost{425, 600, -18};
    ASSERT_TRUE(waitFor([&] { return frameMatches(game->capture(), rightmost); }, 5s));
    expectFrameWhereTheCameraPutsIt(game->capture(), rightmost);
}

TEST_F(EndToEnd, ResizingKeepsTheDrawingAtTwoByThreeFromTheLowerLeft)
{
    start(kBlueSquares);
    const View wide{900, 500, -30};
    game->resize(wide.windowWidth, wide.windowHeight);
    ASSERT_TRUE(waitFor([&] { return frameMatches(game->capture(), wide); }, 5s));
    Screenshot shot = game->capture();
    expectFrameWhereTheCameraPutsIt(shot, wide);
    EXPECT_TRUE(near(shot.at(700, 250), kBlack)) << "strip right of the 333-pixel viewport";
    EXPECT_TRUE(near(shot.at(899, 499), kBlack));

    const View tall{425, 900, -30};
    game->resize(tall.windowWidth, tall.windowHeight);
    ASSERT_TRUE(waitFor([&] { return frameMatches(game->capture(), tall); }, 5s));
    shot = game->capture();
    expectFrameWhereTheCameraPutsIt(shot, tall);
    for (int column : {5, 200, 420})
        EXPECT_TRUE(near(shot.at(column, 150), kBlack)) << "strip above the 637-pixel viewport";
}

TEST_F(EndToEnd, LetterAndArrowKeysShiftTurnAndDropThePiece)
{
    start(kYellowLs);
    bringPieceIntoView();
    const Cells lying = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};    // rotation 1
    const Cells upright = {{0, 0}, {0, 1}, {0, 2}, {1, 2}};  // rotation 0
    const Cells hanging = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};  // rotation 2
    ASSERT_EQ(normalised(falling()), lying);
    ASSERT_EQ(minColumn(falling()), 4);

    struct Step {
        unsigned long key;
        const char* what;
        Cells shape;
        int column;  // leftmost filled column afterwards
    };
    const Step steps[] = {
        {XK_d, "d", lying, 3},           {XK_f, "f", lying, 4},
        {XK_Left, "left", lying, 3},     {XK_Right, "right", lying, 4},
        {XK_e, "e", upright, 5},         {XK_space, "space", lying, 4},
        {XK_Up, "up", upright, 5},       {XK_space, "space", lying, 4},
        {XK_space, "space", hanging, 4},
    };
    for (const Step& step : steps) {
        game->tap(step.key);
        EXPECT_TRUE(waitFor(
            [&] {
                const Cells now = falling();
                return normalised(now) == step.shape && minColumn(now) == step.column;
            },
            2s))
            << step.what;
    }

    // Keys are not queued: two presses within one tick act once. The presses stand
    // a few ticks apart, so that a slow tick on a loaded machine cannot merge them,
    // and the last one may take a moment more to show. Each drop restarts the
    // gravity count, so gravity can add a row only before the first press is taken,
    // and none for 13 ticks after the last.
    for (unsigned long key : {XK_g, XK_Down}) {
        const int before = minRow(falling());
        for (int press = 0; press < 4; ++press) {
            game->tap(key);
            std::this_thread::sleep_for(150ms);
        }
        EXPECT_TRUE(waitFor([&] { return minRow(falling()) - before >= 4; }, 400ms))
            << "one row a press: " << minRow(falling()) - before;
        EXPECT_LE(minRow(falling()) - before, 5) << "gravity adds a row now and then, no more";
    }

    // Dropped to the floor, the piece settles at three-quarter brightness.
    ASSERT_TRUE(tapUntil(
        XK_g, [](const Screenshot& shot) { return count(shot, View{}, CellLook::kSettled) == 4; },
        40));
    const Screenshot shot = game->capture();
    const Cells settled = cellsLooking(shot, View{}, CellLook::kSettled);
    EXPECT_EQ(normalised(settled), hanging);
    EXPECT_EQ(minRow(settled), 17);
    EXPECT_TRUE(near(pixelAt(shot, View{}, -150 + 30 * 4 + 14, -300 + 30 * 17 + 14, -28),
                     {channel(0.75), channel(0.75), 0}));
}

TEST_F(KnownPieces, FullRowsSlideOutAndScore)
{
    // Five squares side by side fill rows 18 and 19: 10 at the start, 5 for each of
    // five more pieces, 400 for the two rows. The score changes only once both
    // rows have slid out.
    start(kBlueSquares);
    dropEachAt({0, 2, 4, 6, 8});
    EXPECT_TRUE(waitFor([&] { return hudReads("435", "2"); }, 5s));
    EXPECT_EQ(count(game->capture(), View{}, CellLook::kSettled), 0u);
}

TEST_F(KnownPieces, FourRowsAtOnceScoreTheBonus)
{
    // Ten upright lines fill rows 16 to 19: 10 + 10 x 5 + 4 x 200 + 800.
    start(kCyanLines);
    dropEachAt({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(waitFor([&] { return hudReads("1660", "4"); }, 5s));
    EXPECT_EQ(count(game->capture(), View{}, CellLook::kSettled), 0u);
}

TEST_F(EndToEnd, AToppedOutWellIsSweptEmptyAndTheScoreStartsAgain)
{
    start(kBlueSquares);
    const View view;
    size_t highest = 0;
    // Every piece drops where it spawns until the stack reaches the top. Dropped
    // there, pieces never fill a row, so only the sweep can empty the well again.
    // Whatever the pieces, a stack that tops out holds at least five of them: each
    // spans four rows at the most, and the last must rest within three of the top.
    // (With the clock frozen, every piece is a square: ten fill columns 3-4, and
    // the eleventh tops the well out.)
    ASSERT_TRUE(tapUntil(
        XK_g,
        [&](const Screenshot& shot) {
            const size_t settled = count(shot, view, CellLook::kSettled);
            highest = std::max(highest, settled);
            return highest >= 20 && settled == 0;
        },
        500));
    // The score starts again from 0 once the sweep is over, and the next lock adds 5.
    EXPECT_TRUE(waitFor([&] { return hudReads("0", "0") || hudReads("5", "0"); }, 5s));
    const Screenshot swept = game->capture();
    EXPECT_EQ(count(swept, view, CellLook::kSettled), 0u);
    EXPECT_TRUE(near(pixelAt(swept, view, 0, 0, 0), grey(0.95)));
}

TEST_F(EndToEnd, ClosingTheWindowEndsTheProgramWithStatusZero)
{
    start(kBlueSquares);
    game->askToClose();
    EXPECT_EQ(game->waitForExit(5s), std::optional<int>(0));
}

TEST(WithoutADisplay, TheProgramEndsWithTheToolkitsMessageAndAFailingStatus)
{
    const Ending ending = runWithoutDisplay(10s);
    ASSERT_TRUE(ending.status.has_value()) << "still running after 10 s";
    EXPECT_GT(*ending.status, 0);
    EXPECT_LT(*ending.status, 128) << "ended by a signal: " << ending.errors;
    EXPECT_NE(ending.errors.find("display"), std::string::npos) << ending.errors;
}
