// SPDX-License-Identifier: MIT
// The web page's frame with a full well, for tools/bench-web.sh: the game's own
// window, drawing and WebGL calls, with 200 settled blocks and a falling piece,
// redrawn after every sleep of a tick, as the game left alone redraws. The page
// around it is the game's own.
#include "gl_api.h"
#include "platform.h"
#include "scene.h"
#include "shapes.h"
#include "well_setups.h"
#include "window.h"

namespace {

constexpr std::int32_t kTickSleepMs = 50;

void tickWithoutRules()
{
    glut::postRedisplay();
    sleepMilliseconds(kTickSleepMs);
}

}  // namespace

int main(int argc, char** argv)
{
    loadShapes();
    fillWholeWell();
    placeFallingPiece();
    openWindow(&argc, argv);
    glut::idleFunc(tickWithoutRules);
    glut::mainLoop();
    return 0;
}
