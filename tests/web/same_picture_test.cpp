// SPDX-License-Identifier: MIT
// The web build draws what the Linux program draws. Both start with the calendar
// clock frozen at the same second, so both show the same pieces, and both are
// paused at once; then the first frame and the two view limits are taken from
// each and compared pixel by pixel. The cubes' edges may fall a pixel apart, as two
// rasterisers round them, on at most one pixel in a thousand; the text not at all.
#include "browser_page.h"
#include "camera.h"
#include "process.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#ifndef BRICKFALL_WEB_PAGE
#error "BRICKFALL_WEB_PAGE must name the built brickfall.html"
#endif

using namespace std::chrono_literals;

namespace {

constexpr const char* kFrozenAt = "1970-01-01 00:00:00";

bool same(Pixel a, Pixel b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

int differingPixels(const Screenshot& a, const Screenshot& b)
{
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        differing += !same(a.pixels[i], b.pixels[i]);
    return differing;
}

// The pixels of both text lines, with a pixel's margin around the glyphs either
// picture shows, must be the same in both.
int differingTextPixels(const Screenshot& desktop, const Screenshot& web, const View& view)
{
    int differing = 0;
    for (int line : {210, 260}) {
        const WindowPoint origin = project(view, 180, line, 0);
        auto glyphs = textAt(desktop, view, 180, line).whitePixels;
        glyphs.merge(textAt(web, view, 180, line).whitePixels);
        if (glyphs.empty())
            return -1;
        int left = 1000, right = -1000, top = 1000, bottom = -1000;
        for (const auto& [dx, dy] : glyphs) {
            left = std::min(left, dx), right = std::max(right, dx);
            top = std::min(top, dy), bottom = std::max(bottom, dy);
        }
        const int ox = static_cast<int>(std::lround(origin.x)),
                  oy = static_cast<int>(std::lround(origin.y));
        for (int y = oy + top - 1; y <= oy + bottom + 1; ++y)
            for (int x = ox + left - 1; x <= ox + right + 1; ++x)
                differing += !desktop.contains(x, y) || !web.contains(x, y) ||
                             !same(desktop.at(x, y), web.at(x, y));
    }
    return differing;
}

}  // namespace

TEST(SamePicture, TheFirstFrameAndBothViewLimitsAreTheDesktopsPicture)
{
    VirtualDisplay x;
    ASSERT_NE(x.display(), nullptr) << "no Xvfb";
    GameWindow desktop(x, kFrozenAt);
    ASSERT_TRUE(desktop.found()) << "no desktop window titled Brickfall";
    ASSERT_TRUE(waitFor([&] { return frameMatches(desktop.capture(), View{}); }, 30s))
        << "awaited the desktop's first frame";
    desktop.tap(XK_p);  // the piece stays above the well, out of sight, in both
    BrowserPage web({BRICKFALL_WEB_PAGE, kFrozenAt, {}});
    ASSERT_EQ(web.failure(), "");
    ASSERT_TRUE(waitFor([&] { return frameMatches(web.capture(), View{}); }, 30s))
        << "awaited the web page's first frame; " << web.lastError();
    web.tap("p");

    struct Case {
        const char* what;
        unsigned long desktopKey;
        const char* webKey;
        int presses;
        View view;
    };
    const Case cases[] = {
        {"first-frame", 0, "", 0, {}},
        {"left-limit", XK_a, "a", 40, {425, 600, -92}},
        {"right-limit", XK_s, "s", 50, {425, 600, -18}},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.what);
        for (int press = 0; press < shown.presses; ++press) {
            desktop.tap(shown.desktopKey);
            web.tap(shown.webKey);
        }
        Screenshot fromDesktop, fromWeb;
        ASSERT_TRUE(
            waitFor([&] { return frameMatches(fromDesktop = desktop.capture(), shown.view); }, 10s))
            << "awaited the desktop's view";
        ASSERT_TRUE(waitFor([&] { return frameMatches(fromWeb = web.capture(), shown.view); }, 10s))
            << "awaited the web page's view; " << web.lastError();
        ASSERT_TRUE(cellsLooking(fromDesktop, shown.view, CellLook::kFalling).empty() &&
                    cellsLooking(fromWeb, shown.view, CellLook::kFalling).empty())
            << "a falling piece is in sight, so the pictures cannot be the same";

        const int differing = differingPixels(fromDesktop, fromWeb);
        const int inText = differingTextPixels(fromDesktop, fromWeb, shown.view);
        const int allowed = fromDesktop.width * fromDesktop.height / 1000;
        ::testing::Test::RecordProperty(std::string(shown.what) + "-differing-pixels", differing);
        EXPECT_LE(differing, allowed) << "pixels that differ from the desktop's";
        EXPECT_EQ(inText, 0) << "pixels of the text that differ from the desktop's (-1: no text)";
        if (differing > allowed || inText != 0)
            ADD_FAILURE() << "saved as "
                          << saveShot(fromDesktop, std::string(shown.what) + "-desktop") << " and "
                          << saveShot(fromWeb, std::string(shown.what) + "-web");
    }
}
