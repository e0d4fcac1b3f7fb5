// SPDX-License-Identifier: MIT
// The row-clear animation, the one drawing done inside the game tick: the row
// slides out to the left over ten frames, each shown and followed by a short
// pause, before the rules remove it. The falling piece and the preview sit out.
#include "cube.h"
#include "gl_api.h"
#include "hud.h"
#include "platform.h"
#include "scene.h"
#include "scene_hooks.h"

namespace {
constexpr std::int32_t kFrames = 10;
constexpr std::int32_t kShiftPerFrame = 40;
constexpr std::int32_t kFramePauseMs = 5;
}  // namespace

void animateRowClear(std::int32_t row)
{
    for (std::int32_t shift = 0; shift < kFrames * kShiftPerFrame; shift += kShiftPerFrame) {
        gl::clear(gl::kColorBufferBit | gl::kDepthBufferBit);
        drawWellFrame();
        drawHud();
        drawSettledBlocksShifted(row, shift);
        glut::postRedisplay();
        gl::flush();
        glut::swapBuffers();
        sleepMilliseconds(kFramePauseMs);
    }
}

void requestRedisplay() { glut::postRedisplay(); }
