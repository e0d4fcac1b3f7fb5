// SPDX-License-Identifier: MIT
// The browser scenarios' common ground: the page opened in headless Chromium with
// its calendar clock frozen, and the readings and waits on its canvas that the
// desktop's end-to-end tests make on their window.
//
// After every scenario the page must have reported no console error, no uncaught
// exception and no violation of the strict policy it is served under.
#pragma once

#include "browser_page.h"
#include "camera.h"
#include "picture_waits.h"
#include "process.h"
#include "reference_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef BRICKFALL_WEB_PAGE
#error "BRICKFALL_WEB_PAGE must name the built brickfall.html"
#endif
using namespace std::chrono_literals;  // NOLINT(google-global-names-in-headers)

inline bool fullSize(const Screenshot& shot) { return shot.width == 425 && shot.height == 600; }

// The cells as the camera's reading finds them, but read three pixels left of
// each front face's middle. The middle of an empty cell left of a block lies on
// that block's back edge, a pixel that two rasterisers may give to either face;
// right of the middle, the last column would read the right wall.
inline Cells cellsOf(const Screenshot& shot, CellLook look)
{
    if (!fullSize(shot))
        return {};
    Screenshot nudged = shot;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            nudged.pixels[static_cast<size_t>(y * shot.width + x)] = shot.at(std::max(x - 3, 0), y);
    return cellsLooking(nudged, View{}, look);
}

inline size_t count(const Screenshot& shot, CellLook look) { return cellsOf(shot, look).size(); }

// A few words on a picture for a failure message.
inline std::string describe(const Screenshot& shot)
{
    if (!fullSize(shot))
        return "was " + std::to_string(shot.width) + " x " + std::to_string(shot.height) +
               " pixels, not the 425 x 600 canvas";
    const Pixel wall = pixelAt(shot, View{}, 0, 0, 0);
    std::ostringstream words;
    words << "showed at the back wall's middle (" << wall.red << ", " << wall.green << ", "
          << wall.blue << "), " << count(shot, CellLook::kFalling) << " falling and "
          << count(shot, CellLook::kSettled) << " settled cells, "
          << textAt(shot, View{}, 180, 210).whitePixels.size() << " white pixels of score text";
    return words.str();
}

// Where the row's blocks stand in a row-clear frame: how far they have slid left
// (0, 40, ..., 360), -1 for a row without settled blocks, nothing when neither fits.
// Read from the rightmost settled-looking pixel along the middle of the row's
// front faces; a full row ends at x = 148.
inline std::optional<int> rowShift(const Screenshot& shot, int row, Pixel settled)
{
    const double y = -300 + 30 * row + 14;
    for (int x = 200; x > -260; --x)
        if (near(pixelAt(shot, View{}, x, y, -28), settled, 12)) {
            const int shift = 148 - x;
            const int frame = (shift + 20) / 40;
            if (frame >= 0 && frame <= 9 && std::abs(shift - 40 * frame) <= 6)
                return 40 * frame;
            return std::nullopt;
        }
    return -1;
}

class Web : public ::testing::Test {
protected:
    static void SetUpTestSuite() { x = new VirtualDisplay; }
    static void TearDownTestSuite()
    {
        delete x;
        x = nullptr;
    }

    void TearDown() override
    {
        if (page && page->failure().empty()) {
            EXPECT_EQ(page->problems(), "[]") << "console errors or policy violations";
        }
    }

    // Opens the page with the clock frozen and waits for its first frame.
    void open(const KnownStart& known, const std::vector<std::string>& chromiumArguments = {},
              bool watchPaints = false)
    {
        open(BrowserOptions{BRICKFALL_WEB_PAGE, known.time, chromiumArguments, watchPaints}, known);
    }
    void open(const BrowserOptions& options, const KnownStart& known)
    {
        page = std::make_unique<BrowserPage>(options);
        ASSERT_EQ(page->failure(), "");
        ASSERT_TRUE(firstFrame(known));
    }

    testing::AssertionResult firstFrame(const KnownStart& known)
    {
        return shows(
            "the first frame: the well where the camera puts it, and the preview",
            [&](const Screenshot& shot) {
                return frameMatches(shot, View{}) && previewShows(shot, known.colour);
            },
            30s);
    }

    // Waits until the canvas shows what is wanted, as the desktop's tests wait.
    testing::AssertionResult shows(const std::string& what, const PictureTest& wanted,
                                   std::chrono::milliseconds timeout)
    {
        return waitForPicture([&] { return page->capture(); }, what, wanted, timeout, describe);
    }

    // Presses (a key, by default) until the picture shows what is wanted, a bounded
    // number of times.
    testing::AssertionResult tapUntil(const std::string& what, const std::string& key,
                                      const PictureTest& done, int maxTaps)
    {
        return tapUntil(
            what, [&] { page->tap(key); }, done, maxTaps);
    }
    testing::AssertionResult tapUntil(const std::string& what, const Press& press,
                                      const PictureTest& done, int maxTaps)
    {
        return ::tapUntil([&] { return page->capture(); }, press, what, done, maxTaps, describe);
    }

    Cells falling() { return cellsOf(page->capture(), CellLook::kFalling); }

    bool hudReads(const Screenshot& shot, const std::string& score, const std::string& lines,
                  const View& view = {})
    {
        return fullSize(shot) &&
               textReads(shot, view, 180, 210, referenceText(x->name(), "Score: " + score)) &&
               textReads(shot, view, 180, 260, referenceText(x->name(), "Lines: " + lines));
    }

    void bringPieceIntoView()
    {
        ASSERT_TRUE(tapUntil(
            "a whole falling piece in the well", "g",
            [](const Screenshot& shot) { return count(shot, CellLook::kFalling) == 4; }, 20));
    }

    // Moves the falling piece until its leftmost cell stands in the column.
    void shiftTo(int column)
    {
        bringPieceIntoView();
        ASSERT_FALSE(HasFatalFailure());
        for (int step = 0; step < 10 && minColumn(falling()) != column; ++step) {
            const int from = minColumn(falling());
            page->tap(from > column ? "d" : "f");
            ASSERT_TRUE(shows(
                "the piece shifted from column " + std::to_string(from),
                [&](const Screenshot& shot) {
                    return minColumn(cellsOf(shot, CellLook::kFalling)) != from;
                },
                5s));
        }
        ASSERT_EQ(minColumn(falling()), column);
    }

    // With every piece a square: four of them settled side by side over columns 0
    // to 7 of rows 18 and 19, and the fifth in the well above columns 8 and 9.
    void fillTheBottomRowsButOneSquare()
    {
        for (int column : {0, 2, 4, 6}) {
            SCOPED_TRACE(column);
            ASSERT_NO_FATAL_FAILURE(shiftTo(column));
            const size_t before = count(page->capture(), CellLook::kSettled);
            ASSERT_TRUE(tapUntil(
                "the square settled", "g",
                [&](const Screenshot& shot) {
                    return count(shot, CellLook::kSettled) == before + 4;
                },
                40));
        }
        ASSERT_NO_FATAL_FAILURE(shiftTo(8));
    }

    inline static VirtualDisplay* x = nullptr;
    std::unique_ptr<BrowserPage> page;
};
