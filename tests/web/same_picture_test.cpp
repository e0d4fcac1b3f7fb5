// SPDX-License-Identifier: MIT
// The web build draws what the Linux program draws. Both start with the calendar
// clock frozen at the same second, so both show the same pieces, and both are
// paused at once; then the first frame and the two view limits are taken from
// each and compared pixel by pixel (same_picture.h).
#include "browser_page.h"
#include "camera.h"
#include "process.h"
#include "same_picture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#ifndef BRICKFALL_WEB_PAGE
#error "BRICKFALL_WEB_PAGE must name the built brickfall.html"
#endif

using namespace std::chrono_literals;

namespace {

constexpr const char* kFrozenAt = "1970-01-01 00:00:00";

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
        const int allowed = allowedDifferingPixels(fromDesktop);
        ::testing::Test::RecordProperty(std::string(shown.what) + "-differing-pixels", differing);
        EXPECT_LE(differing, allowed) << "pixels that differ from the desktop's";
        EXPECT_EQ(inText, 0) << "pixels of the text that differ from the desktop's (-1: no text)";
        if (differing > allowed || inText != 0)
            ADD_FAILURE() << "saved as "
                          << saveShot(fromDesktop, std::string(shown.what) + "-desktop") << " and "
                          << saveShot(fromWeb, std::string(shown.what) + "-web");
    }
}
