// SPDX-License-Identifier: MIT
// The arm64 build under QEMU, with Debian's arm64 Mesa, draws what the Linux
// program draws here. Each plays on an X server of its own (both windows have the
// same title), with the calendar clock frozen at the same second, so both show
// the same pieces; both are paused before their piece comes into sight. The
// first frame and the two view limits are compared pixel by pixel
// (same_picture.h).
#include "camera.h"
#include "picture_waits.h"
#include "same_picture.h"
#include "x_session.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr const char* kFrozenAt = "1970-01-01 00:00:00";

// CTest names the arm64 program in the environment, and without it the game
// started is the Linux one: it is left out for that start alone.
std::unique_ptr<GameWindow> startLinuxProgram(VirtualDisplay& x)
{
    const char* named = std::getenv("BRICKFALL_ARM64_PROGRAM");
    const std::string arm64 = named != nullptr ? named : "";
    unsetenv("BRICKFALL_ARM64_PROGRAM");
    auto game = std::make_unique<GameWindow>(x, kFrozenAt);
    if (!arm64.empty())
        setenv("BRICKFALL_ARM64_PROGRAM", arm64.c_str(), 1);
    return game;
}

// The first frame, then paused: the piece stays above the well, out of sight.
testing::AssertionResult pausedAtTheFirstFrame(GameWindow& game, VirtualDisplay& x)
{
    if (testing::AssertionResult shown = windowShown(game, x); !shown)
        return shown;
    if (testing::AssertionResult drawn = waitForPicture(
            game, "the first frame",
            [](const Screenshot& shot) { return frameMatches(shot, View{}); }, 30s);
        !drawn)
        return drawn;
    game.tap(XK_p);
    return testing::AssertionSuccess();
}

}  // namespace

TEST(Arm64SamePicture, TheFirstFrameAndBothViewLimitsAreTheLinuxProgramsPicture)
{
    ASSERT_TRUE(playsUnderQemu()) << "BRICKFALL_ARM64_PROGRAM names no arm64 program";
    VirtualDisplay nativeX, arm64X;
    ASSERT_NE(nativeX.display(), nullptr) << "no Xvfb";
    ASSERT_NE(arm64X.display(), nullptr) << "no Xvfb";
    const std::unique_ptr<GameWindow> native = startLinuxProgram(nativeX);
    ASSERT_TRUE(pausedAtTheFirstFrame(*native, nativeX));
    GameWindow arm64(arm64X, kFrozenAt);
    ASSERT_TRUE(pausedAtTheFirstFrame(arm64, arm64X));

    struct Case {
        const char* what;
        unsigned long key;
        View view;
    };
    const Case cases[] = {
        {"first-frame", 0, {}},
        {"left-limit", XK_a, {425, 600, -92}},
        {"right-limit", XK_s, {425, 600, -18}},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.what);
        Screenshot fromLinux, fromArm64;
        const PictureTest inView = [&](const Screenshot& shot) {
            return frameMatches(shot, shown.view);
        };
        // Under QEMU a tick is long and two presses in one are one: each press
        // goes in once the one before has shown.
        for (GameWindow* game : {native.get(), &arm64}) {
            Screenshot& seen = game == &arm64 ? fromArm64 : fromLinux;
            ASSERT_TRUE(shown.key == 0
                            ? waitForPicture(*game, shown.what, inView, 10s, summary, &seen)
                            : tapUntil(*game, shown.key, shown.what, inView, 80, summary, &seen));
        }
        ASSERT_TRUE(cellsLooking(fromLinux, shown.view, CellLook::kFalling).empty() &&
                    cellsLooking(fromArm64, shown.view, CellLook::kFalling).empty())
            << "a falling piece is in sight, so the pictures cannot be the same";

        const int differing = differingPixels(fromLinux, fromArm64);
        const int inText = differingTextPixels(fromLinux, fromArm64, shown.view);
        const int allowed = allowedDifferingPixels(fromLinux);
        ::testing::Test::RecordProperty(std::string(shown.what) + "-differing-pixels", differing);
        std::printf("%s: %d pixels differ (%d allowed)\n", shown.what, differing, allowed);
        EXPECT_LE(differing, allowed) << "pixels that differ from the Linux program's";
        EXPECT_EQ(inText, 0) << "pixels of the text that differ (-1: no text)";
        if (differing > allowed || inText != 0)
            ADD_FAILURE() << "saved as "
                          << saveForALook(fromLinux, std::string(shown.what) + "-native") << " and "
                          << saveForALook(fromArm64, std::string(shown.what) + "-arm64");
    }
}
