// SPDX-License-Identifier: MIT
// The real program under a storm of random keys (some held long enough to
// repeat) and random window sizes, with a fixed seed so a failure can be replayed.
//   BRICKFALL_MONKEY_SECONDS  how long (30 by default)
//   BRICKFALL_MONKEY_SEED     the seed (1 by default)
#include "picture_waits.h"
#include "x_session.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

long fromEnvironment(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::atol(value) : fallback;
}

const unsigned long kGameKeys[] = {XK_d,     XK_f,  XK_e,    XK_g, XK_space, XK_Left,
                                   XK_Right, XK_Up, XK_Down, XK_a, XK_s,     XK_p};
const unsigned long kOtherKeys[] = {
    XK_Escape, XK_Return,  XK_BackSpace, XK_Tab,       XK_0,       XK_q,   XK_z,
    XK_F1,     XK_F12,     XK_Page_Up,   XK_Page_Down, XK_Home,    XK_End, XK_Insert,
    XK_Delete, XK_Shift_L, XK_Control_R, XK_Alt_L,     XK_Num_Lock};

template <size_t N> unsigned long pick(std::mt19937& random, const unsigned long (&keys)[N])
{
    return keys[random() % N];
}

}  // namespace

TEST(Monkey, TheProgramSurvivesRandomKeysAndSizesAndStillDraws)
{
    const auto seconds = std::chrono::seconds(fromEnvironment("BRICKFALL_MONKEY_SECONDS", 30));
    std::mt19937 random(static_cast<unsigned>(fromEnvironment("BRICKFALL_MONKEY_SEED", 1)));
    VirtualDisplay x;
    ASSERT_NE(x.display(), nullptr);
    GameWindow game(x, "1970-01-01 00:00:00");
    ASSERT_TRUE(windowShown(game, x));

    long keys = 0, holds = 0, resizes = 0;
    const auto end = std::chrono::steady_clock::now() + seconds;
    while (std::chrono::steady_clock::now() < end) {
        const auto roll = random() % 100;
        if (roll < 70) {
            game.tap(pick(random, kGameKeys));
            ++keys;
        } else if (roll < 85) {
            game.tap(pick(random, kOtherKeys));
            ++keys;
        } else if (roll < 93) {
            game.hold(pick(random, kGameKeys), std::chrono::milliseconds(200 + random() % 900));
            ++holds;
        } else {
            const bool tiny = random() % 5 == 0;
            game.resize(
                tiny ? 1 + static_cast<int>(random() % 3) : 1 + static_cast<int>(random() % 1200),
                tiny ? 1 + static_cast<int>(random() % 3) : 1 + static_cast<int>(random() % 950));
            ++resizes;
        }
        ASSERT_TRUE(game.running())
            << "after " << keys << " keys, " << holds << " holds and " << resizes << " resizes";
    }
    std::printf("monkey: %ld keys, %ld held keys, %ld resizes in %lld s\n", keys, holds, resizes,
                static_cast<long long>(seconds.count()));

    // Back at its first size, the window still draws: the well is there, and
    // swinging the view changes the picture, paused or not.
    game.resize(425, 600);
    Screenshot before;
    ASSERT_TRUE(waitForPicture(
        game, "the window back at 425 x 600",
        [](const Screenshot& shot) { return shot.width == 425 && shot.height == 600; }, 5s, summary,
        &before));
    for (int press = 0; press < 5; ++press)
        game.tap(XK_a);
    for (int press = 0; press < 5; ++press)
        game.tap(XK_s);
    game.tap(XK_s);
    EXPECT_TRUE(waitForPicture(
        game, "the picture changed by the view keys",
        [&](const Screenshot& shot) { return !(shot == before); }, 5s));
    EXPECT_TRUE(game.running());
}
