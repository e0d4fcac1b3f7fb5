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
#include "picture_waits.h"
#include "reference_text.h"
#include "x_session.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

const Pixel kBlack{0, 0, 0};

// Whether a scenario needs the pieces its start time gives, or holds for any. On
// Linux, where the clock stays frozen, the pieces are always checked.
enum class Pieces { kThoseOfTheTime, kAnyUnderWine };

// How long the window has to show what is awaited. Waits end as soon as it does,
// so these only cost time when something is wrong; they leave room for Wine
// starting up, and for a machine busy with other work.
constexpr auto kFirstFrame = 30s;
constexpr auto kKeyEffect = 5s;
constexpr auto kExit = 10s;
// Rows sliding out, for as long as each frame shows something new.
constexpr auto kSlideOut = 120s;

size_t count(const Screenshot& shot, const View& view, CellLook look)
{
    return cellsLooking(shot, view, look).size();
}

Cells falling(const Screenshot& shot) { return cellsLooking(shot, View{}, CellLook::kFalling); }

// True when the whole falling piece is in view with its top below the row.
bool fellBelow(const Screenshot& shot, int row)
{
    const Cells cells = falling(shot);
    return cells.size() == 4 && minRow(cells) > row;
}

std::string listed(const Cells& cells)
{
    std::ostringstream text;
    for (const auto& [column, row] : cells)
        text << " (" << column << "," << row << ")";
    return cells.empty() ? " none" : text.str();
}

// What a capture of the well shows, for the message of a wait that failed.
std::string wellSummary(const Screenshot& shot)
{
    if (!shot.whole())
        return summary(shot);
    const View view{shot.width, shot.height, -30};
    return summary(shot) + "; falling cells:" + listed(falling(shot)) +
           "; settled cells: " + std::to_string(count(shot, view, CellLook::kSettled));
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

std::string frameAt(const View& view)
{
    return "the well frame at " + std::to_string(view.windowWidth) + " x " +
           std::to_string(view.windowHeight) + ", view turned to " + std::to_string(view.viewYaw);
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

    // The game's window on the screen, and in it the first frame.
    [[nodiscard]] testing::AssertionResult firstFrame()
    {
        if (testing::AssertionResult shown = windowShown(*game, *x); !shown)
            return shown;
        return waitForPicture(
            *game, "the first frame: " + frameAt(View{}),
            [](const Screenshot& shot) { return frameMatches(shot, View{}); }, kFirstFrame);
    }

    // Starts the game and waits for its first frame. Under Wine the clock runs from
    // the moment Wine starts, and on a busy machine the game's start-up may read a
    // later second; its pieces then are not the known ones. A scenario that needs
    // them starts the game again (said on the test's output); one that holds for
    // any pieces plays on. With the clock frozen, as on Linux, other pieces are a
    // fault.
    [[nodiscard]] testing::AssertionResult start(const KnownStart& known,
                                                 Pieces needed = Pieces::kThoseOfTheTime)
    {
        if (x->display() == nullptr)
            return testing::AssertionFailure() << "no Xvfb to play on";
        if (playsUnderWine() && needed == Pieces::kAnyUnderWine) {
            game = std::make_unique<GameWindow>(*x, known.time);
            return firstFrame();
        }
        const int starts = playsUnderWine() ? 12 : 1;
        for (int attempt = 1; attempt <= starts; ++attempt) {
            // The game before goes first: its window has the same title, and its
            // end stops the Wine server that a new game would share.
            game.reset();
            game = std::make_unique<GameWindow>(*x, known.time);
            if (testing::AssertionResult drawn = firstFrame(); !drawn)
                return drawn;
            const Screenshot shot = game->capture();
            if (testing::AssertionResult captured = whole(shot); !captured)
                return captured;
            if (previewShows(shot, known.colour))
                return testing::AssertionSuccess();
            if (attempt < starts) {
                std::printf("started again (%d of %d): the game's start-up read a later second "
                            "than %s, its preview shows other pieces\n",
                            attempt + 1, starts, known.time);
                RecordProperty("started_again", attempt);
            }
        }
        const Screenshot last = game->capture();
        return testing::AssertionFailure()
               << "the pieces of start-up are not those of " << known.time << " after " << starts
               << (starts == 1 ? " start" : " starts")
               << "; the last capture: " << wellSummary(last) << "; saved as "
               << saveForALook(last, "the start-up pieces");
    }

    PixelOffsets text(const std::string& line) { return referenceText(x->name(), line); }

    // A test of the picture: the score and lines lines read as given.
    PictureTest hudReads(const std::string& score, const std::string& lines)
    {
        return [this, score, lines](const Screenshot& shot) {
            return textReads(shot, View{}, 180, 210, text("Score: " + score)) &&
                   textReads(shot, View{}, 180, 260, text("Lines: " + lines));
        };
    }

    [[nodiscard]] testing::AssertionResult bringPieceIntoView()
    {
        return tapUntil(
            *game, XK_g, "a falling piece of four cells in the well",
            [](const Screenshot& shot) { return count(shot, View{}, CellLook::kFalling) == 4; }, 20,
            wellSummary);
    }

    // Drops one piece after another with its leftmost column at each of the given
    // columns; the last one is expected to complete rows, which then slide out.
    [[nodiscard]] testing::AssertionResult dropEachAt(std::initializer_list<int> columns)
    {
        size_t settled = 0;
        for (int column : columns) {
            const std::string where = "the piece for column " + std::to_string(column);
            if (testing::AssertionResult inView = bringPieceIntoView(); !inView)
                return inView << " (" << where << ")";
            for (;;) {
                Screenshot shot = game->capture();
                if (testing::AssertionResult captured = whole(shot); !captured)
                    return captured;
                const int from = minColumn(falling(shot));
                if (from == column)
                    break;
                if (from == -1)
                    return testing::AssertionFailure()
                           << where << ": no falling piece; " << wellSummary(shot) << "; saved as "
                           << saveForALook(shot, where + " is gone");
                game->tap(from > column ? XK_d : XK_f);
                if (testing::AssertionResult moved = waitForPicture(
                        *game, where + " moved off column " + std::to_string(from),
                        [from](const Screenshot& now) { return minColumn(falling(now)) != from; },
                        kKeyEffect, wellSummary);
                    !moved)
                    return moved;
            }
            settled += 4;
            if (column == *(columns.end() - 1))
                return dropCompletingRows(where);
            if (testing::AssertionResult dropped = tapUntil(
                    *game, XK_g, where + " settled: " + std::to_string(settled) + " settled cells",
                    [&](const Screenshot& shot) {
                        return count(shot, View{}, CellLook::kSettled) == settled;
                    },
                    40, wellSummary);
                !dropped)
                return dropped;
        }
        return testing::AssertionSuccess();
    }

    // Drops the piece until it locks, then waits while the full rows slide out. The
    // slide-out is ten frames a row drawn inside one tick, keys unread: under an
    // emulator four rows take many seconds, so the wait lasts as long as the
    // picture keeps changing, and fails once it holds still without the well empty.
    [[nodiscard]] testing::AssertionResult dropCompletingRows(const std::string& where)
    {
        // The piece that follows spawns above the well, out of view.
        if (testing::AssertionResult locked = tapUntil(
                *game, XK_g, where + " locked: no falling cell in view",
                [](const Screenshot& shot) { return falling(shot).empty(); }, 40, wellSummary);
            !locked)
            return locked;
        const auto end = std::chrono::steady_clock::now() + kSlideOut;
        Screenshot last = game->capture();
        const auto empty = [](const Screenshot& shot) {
            return count(shot, View{}, CellLook::kSettled) == 0;
        };
        while (!(last.whole() && empty(last))) {
            Screenshot now;
            if (testing::AssertionResult changed = waitForPicture(
                    *game, where + " completing rows that slide out",
                    [&](const Screenshot& shot) { return empty(shot) || !(shot == last); },
                    kKeyEffect, wellSummary, &now);
                !changed)
                return changed;
            if (std::chrono::steady_clock::now() > end)
                return testing::AssertionFailure()
                       << where << ": rows still sliding out after " << kSlideOut.count() << " s; "
                       << wellSummary(now) << "; saved as "
                       << saveForALook(now, where + " still sliding");
            last = std::move(now);
        }
        return testing::AssertionSuccess();
    }

    // The time gravity takes for a row, as the window shows it: between two rows
    // the piece falls by itself.
    [[nodiscard]] testing::AssertionResult timeGravityStep(std::chrono::milliseconds& step)
    {
        std::chrono::steady_clock::time_point fell[2];
        for (auto& when : fell) {
            Screenshot shot = game->capture();
            if (testing::AssertionResult captured = whole(shot); !captured)
                return captured;
            const int from = minRow(falling(shot));
            if (testing::AssertionResult moved = waitForPicture(
                    *game, "the piece falling by itself below row " + std::to_string(from),
                    [from](const Screenshot& now) { return fellBelow(now, from); }, kKeyEffect,
                    wellSummary);
                !moved)
                return moved;
            when = std::chrono::steady_clock::now();
        }
        step = std::chrono::duration_cast<std::chrono::milliseconds>(fell[1] - fell[0]);
        return testing::AssertionSuccess();
    }

    static VirtualDisplay* x;
    std::unique_ptr<GameWindow> game;
};

VirtualDisplay* EndToEnd::x = nullptr;

// Scenarios in which every piece must be the one the frozen clock gives.
class KnownPieces : public EndToEnd {};

TEST_F(EndToEnd, TheFirstFrameShowsTheWellThePreviewAndTheText)
{
    ASSERT_TRUE(start(kBlueSquares));
    const View view;
    const Screenshot shot = game->capture();
    ASSERT_TRUE(whole(shot));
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
    if (HasFailure())
        std::printf("the first frame saved as %s\n", saveForALook(shot, "the first frame").c_str());
}

TEST_F(EndToEnd, PauseFreezesThePictureAndResumes)
{
    ASSERT_TRUE(start(kBlueSquares, Pieces::kAnyUnderWine));
    ASSERT_TRUE(bringPieceIntoView());
    game->tap(XK_p);
    // The frame drawn as the pause was taken may show a moment later on a busy
    // machine: the picture is read once it has held still for a short while.
    Screenshot frozen;
    ASSERT_TRUE(waitForPicture(
        *game, "the picture holding still for 300 ms after p",
        [&](const Screenshot& shot) {
            std::this_thread::sleep_for(300ms);
            return game->capture() == shot;
        },
        kKeyEffect, wellSummary, &frozen));
    std::this_thread::sleep_for(1500ms);  // two gravity steps would have fallen by now
    const Screenshot later = game->capture();
    ASSERT_TRUE(whole(later));
    EXPECT_TRUE(later == frozen) << "the paused picture changed: " << wellSummary(later)
                                 << "; saved as " << saveForALook(later, "paused");
    game->tap(XK_p);
    EXPECT_TRUE(waitForPicture(
        *game, "the picture moving again after a second p",
        [&](const Screenshot& shot) { return !(shot == frozen); }, kKeyEffect, wellSummary));
}

TEST_F(EndToEnd, TheViewSwingsToBothLimitsAndTheTextTurnsWithIt)
{
    ASSERT_TRUE(start(kBlueSquares, Pieces::kAnyUnderWine));
    game->tap(XK_p);  // the game holds still; the view turns all the same
    // 31 presses of a reach the limit; a press that falls into the same tick as
    // another is lost, so the presses go on until the picture shows the limit.
    const View leftmost{425, 600, -92};
    Screenshot turned;
    ASSERT_TRUE(tapUntil(
        *game, XK_a, frameAt(leftmost),
        [&](const Screenshot& shot) { return frameMatches(shot, leftmost); }, 60, summary,
        &turned));
    expectFrameWhereTheCameraPutsIt(turned, leftmost);
    for (int press = 0; press < 5; ++press)
        game->tap(XK_a);
    std::this_thread::sleep_for(200ms);
    const Screenshot past = game->capture();
    ASSERT_TRUE(whole(past));
    EXPECT_TRUE(past == turned) << "the view stops at its limit; "
                                << saveForALook(past, "past the limit");

    const View rightmost{425, 600, -18};
    Screenshot shot;
    ASSERT_TRUE(tapUntil(
        *game, XK_s, frameAt(rightmost),
        [&](const Screenshot& now) { return frameMatches(now, rightmost); }, 80, summary, &shot));
    expectFrameWhereTheCameraPutsIt(shot, rightmost);
}

TEST_F(EndToEnd, ResizingKeepsTheDrawingAtTwoByThreeFromTheLowerLeft)
{
    ASSERT_TRUE(start(kBlueSquares, Pieces::kAnyUnderWine));
    const View wide{900, 500, -30};
    game->resize(wide.windowWidth, wide.windowHeight);
    Screenshot shot;
    ASSERT_TRUE(waitForPicture(
        *game, frameAt(wide), [&](const Screenshot& now) { return frameMatches(now, wide); },
        kKeyEffect, summary, &shot));
    expectFrameWhereTheCameraPutsIt(shot, wide);
    EXPECT_TRUE(near(shot.at(700, 250), kBlack)) << "strip right of the 333-pixel viewport";
    EXPECT_TRUE(near(shot.at(899, 499), kBlack));

    const View tall{425, 900, -30};
    game->resize(tall.windowWidth, tall.windowHeight);
    ASSERT_TRUE(waitForPicture(
        *game, frameAt(tall), [&](const Screenshot& now) { return frameMatches(now, tall); },
        kKeyEffect, summary, &shot));
    expectFrameWhereTheCameraPutsIt(shot, tall);
    for (int column : {5, 200, 420})
        EXPECT_TRUE(near(shot.at(column, 150), kBlack)) << "strip above the 637-pixel viewport";
}

TEST_F(EndToEnd, LetterAndArrowKeysShiftTurnAndDropThePiece)
{
    ASSERT_TRUE(start(kYellowLs));
    ASSERT_TRUE(bringPieceIntoView());
    const Cells lying = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};    // rotation 1
    const Cells upright = {{0, 0}, {0, 1}, {0, 2}, {1, 2}};  // rotation 0
    const Cells hanging = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};  // rotation 2
    const Screenshot spawned = game->capture();
    ASSERT_TRUE(whole(spawned));
    ASSERT_EQ(normalised(falling(spawned)), lying);
    ASSERT_EQ(minColumn(falling(spawned)), 4);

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
        EXPECT_TRUE(waitForPicture(
            *game,
            std::string("the piece after ") + step.what + " with its leftmost cell in column " +
                std::to_string(step.column),
            [&](const Screenshot& shot) {
                const Cells now = falling(shot);
                return normalised(now) == step.shape && minColumn(now) == step.column;
            },
            kKeyEffect, wellSummary));
    }

    // Keys are not queued: two presses within one tick act once, so each press
    // goes in once the one before has shown. Each drop restarts the gravity count,
    // so gravity adds no row for 13 of the 14 ticks of its step after a press is
    // taken. On Linux a press must show within half a gravity step, timed here as
    // the window shows it, or gravity could stand in for a lost press; a slow tick
    // on a busy machine slows gravity as much, and the wait with it. Under Wine a
    // key reaches the game through the Wine server, which on a busy machine can
    // hold it back for longer than a gravity step: there a press has the time of
    // any key, and gravity may add a row for each step the presses took.
    std::chrono::milliseconds step{};
    ASSERT_TRUE(timeGravityStep(step));
    const std::chrono::milliseconds pressDeadline =
        playsUnderWine() ? kKeyEffect : std::max(std::chrono::milliseconds(400), step / 2);
    RecordProperty("gravity_step_ms", static_cast<int>(step.count()));
    for (unsigned long key : {XK_g, XK_Down}) {
        Screenshot shot = game->capture();
        ASSERT_TRUE(whole(shot));
        const int before = minRow(falling(shot));
        const auto firstPress = std::chrono::steady_clock::now();
        int row = before;
        for (int press = 1; press <= 4; ++press) {
            game->tap(key);
            const int from = row;
            EXPECT_TRUE(waitForPicture(
                *game,
                "press " + std::to_string(press) + " of 4 taking the piece below row " +
                    std::to_string(from),
                [&](const Screenshot& now) { return fellBelow(now, from); }, pressDeadline,
                wellSummary, &shot));
            row = minRow(falling(shot));
        }
        // Gravity adds a row before the first press is taken, and under Wine one
        // for each whole gravity step the presses took.
        const auto took = std::chrono::steady_clock::now() - firstPress;
        const int gravityRows = 1 + (playsUnderWine() ? static_cast<int>(took / step) : 0);
        EXPECT_GE(row - before, 4) << "one row a press; " << wellSummary(shot);
        EXPECT_LE(row - before, 4 + gravityRows)
            << "gravity adds a row a step, no more; " << wellSummary(shot);
    }

    // Dropped to the floor, the piece settles at three-quarter brightness.
    ASSERT_TRUE(tapUntil(
        *game, XK_g, "the piece settled: 4 settled cells",
        [](const Screenshot& shot) { return count(shot, View{}, CellLook::kSettled) == 4; }, 40,
        wellSummary));
    const Screenshot shot = game->capture();
    ASSERT_TRUE(whole(shot));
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
    ASSERT_TRUE(start(kBlueSquares));
    ASSERT_TRUE(dropEachAt({0, 2, 4, 6, 8}));
    Screenshot shot;
    EXPECT_TRUE(waitForPicture(*game, "Score: 435 and Lines: 2", hudReads("435", "2"), kKeyEffect,
                               wellSummary, &shot));
    EXPECT_EQ(count(shot, View{}, CellLook::kSettled), 0u);
}

TEST_F(KnownPieces, FourRowsAtOnceScoreTheBonus)
{
    // Ten upright lines fill rows 16 to 19: 10 + 10 x 5 + 4 x 200 + 800.
    ASSERT_TRUE(start(kCyanLines));
    ASSERT_TRUE(dropEachAt({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Screenshot shot;
    EXPECT_TRUE(waitForPicture(*game, "Score: 1660 and Lines: 4", hudReads("1660", "4"), kKeyEffect,
                               wellSummary, &shot));
    EXPECT_EQ(count(shot, View{}, CellLook::kSettled), 0u);
}

TEST_F(EndToEnd, AToppedOutWellIsSweptEmptyAndTheScoreStartsAgain)
{
    ASSERT_TRUE(start(kBlueSquares, Pieces::kAnyUnderWine));
    const View view;
    size_t highest = 0;
    // Every piece drops where it spawns until the stack reaches the top. Dropped
    // there, pieces never fill a row, so only the sweep can empty the well again.
    // Whatever the pieces, a stack that tops out holds at least five of them: each
    // spans four rows at the most, and the last must rest within three of the top.
    // (With the clock frozen, every piece is a square: ten fill columns 3-4, and
    // the eleventh tops the well out.)
    ASSERT_TRUE(tapUntil(
        *game, XK_g, "a stack of 20 cells or more, then a well swept empty",
        [&](const Screenshot& shot) {
            const size_t settled = count(shot, view, CellLook::kSettled);
            highest = std::max(highest, settled);
            return highest >= 20 && settled == 0;
        },
        500, wellSummary))
        << "the highest stack seen: " << highest << " cells";
    // The score starts again from 0 once the sweep is over, and the next lock adds 5.
    const PictureTest startedAgain = hudReads("0", "0"), firstLock = hudReads("5", "0");
    Screenshot swept;
    EXPECT_TRUE(waitForPicture(
        *game, "Score: 0 or 5 and Lines: 0",
        [&](const Screenshot& shot) { return startedAgain(shot) || firstLock(shot); }, kKeyEffect,
        wellSummary, &swept));
    EXPECT_EQ(count(swept, view, CellLook::kSettled), 0u);
    EXPECT_TRUE(near(pixelAt(swept, view, 0, 0, 0), grey(0.95)));
}

TEST_F(EndToEnd, ClosingTheWindowEndsTheProgramWithStatusZero)
{
    ASSERT_TRUE(start(kBlueSquares, Pieces::kAnyUnderWine));
    game->askToClose();
    EXPECT_EQ(game->waitForExit(kExit), std::optional<int>(0));
}

TEST(WithoutADisplay, TheProgramEndsWithTheToolkitsMessageAndAFailingStatus)
{
    const Ending ending = runWithoutDisplay(10s);
    ASSERT_TRUE(ending.status.has_value()) << "still running after 10 s";
    EXPECT_GT(*ending.status, 0);
    EXPECT_LT(*ending.status, 128) << "ended by a signal: " << ending.errors;
    EXPECT_NE(ending.errors.find("display"), std::string::npos) << ending.errors;
}
