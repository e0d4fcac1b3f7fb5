// SPDX-License-Identifier: MIT
// Drawing and handler tests run against the GL recorder: each starts from the
// process-start game state with the shapes loaded and nothing recorded.
#pragma once

#include "cube.h"
#include "fakes.h"
#include "game_state.h"
#include "gl_api.h"
#include "gl_recorder.h"
#include "shapes.h"

#include <gtest/gtest.h>

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = GameState{};
        fakeSystem = FakeSystem{};
        glRecorder = GlRecorder{};
        loadShapes();
    }

    static DrawnCube cube(double x, double y, const Rgb& rgb, double brightness)
    {
        return {x, y, 0, rgb.red * brightness, rgb.green * brightness, rgb.blue * brightness};
    }
};
