// SPDX-License-Identifier: MIT
#include "input.h"

#include "game_step.h"
#include "gl_api.h"
#include "platform.h"
#include "rows.h"

namespace {

constexpr unsigned char kKeyPause = 'p';
constexpr unsigned char kKeyTurnViewLeft = 'a';
constexpr unsigned char kKeyTurnViewRight = 's';
constexpr int kLastSpecialKey = 108;  // GLUT_KEY_INSERT
constexpr int kViewTurnDegrees = 2;
constexpr std::int32_t kViewYawLowest = -90;   // 'a' still turns here, down to -92
constexpr std::int32_t kViewYawHighest = -20;  // 's' still turns here, up to -18
constexpr std::int32_t kRowsPerSpeedUp = 10;
constexpr std::int32_t kFastestDropDelay = 1;
constexpr std::int32_t kTickSleepMs = 50;

void turnView(std::uint8_t key)
{
    if (key == kKeyTurnViewLeft && game.viewYaw >= kViewYawLowest) {
        game.viewYaw -= kViewTurnDegrees;
        gl::rotatef(kViewTurnDegrees, 0, 1, 0);
    }
    if (key == kKeyTurnViewRight && game.viewYaw <= kViewYawHighest) {
        game.viewYaw += kViewTurnDegrees;
        gl::rotatef(-kViewTurnDegrees, 0, 1, 0);
    }
    if (key == kKeyTurnViewLeft || key == kKeyTurnViewRight)
        glut::postRedisplay();
}

void advanceGame(std::uint8_t key)
{
    gameStep(key, game.current.x, game.current.y, game.shapeTable[game.current.type],
             game.tickCount, game.current, game.next);
    // The falling piece is drawn and locked in its shape's colour slot.
    game.shapeTable[game.current.type].colour = game.current.colour;
    clearFullRows();
    if (game.levelLines >= kRowsPerSpeedUp && game.dropDelay > kFastestDropDelay) {
        game.dropDelay -= 1;
        game.levelLines -= kRowsPerSpeedUp;
    }
    glut::postRedisplay();
}

}  // namespace

void onKeyboard(unsigned char key, int, int)
{
    game.pendingKey = key;
    if (key == kKeyPause)
        game.paused = game.paused == 0 ? 1 : 0;
}

void onSpecialKey(int key, int, int)
{
    // Function keys, arrows and the paging keys reach the game by the low byte of
    // their code (the arrows become 'd', 'e', 'f' and 'g'). Codes beyond them are
    // modifier keys, which would otherwise alias letters: right Ctrl would turn the view.
    if (key < 0 || key > kLastSpecialKey)
        return;
    game.pendingKey = static_cast<std::uint8_t>(key & 0xFF);
}

void onIdle()
{
    const std::uint8_t key = game.pendingKey;
    turnView(key);
    if (game.paused == 0)
        advanceGame(key);
    game.pendingKey = kNoKey;
    sleepMilliseconds(kTickSleepMs);
}
