// SPDX-License-Identifier: MIT
#include "drawing_fixture.h"
#include "hud.h"
#include "input.h"
#include "scene.h"
#include "window.h"

#include <climits>
#include <cstdlib>

namespace {

// Reshapes to the given size with a fresh recorder, expects exactly one recorded call and returns
// its arguments, which the tests read as x, y, width and height.
std::vector<double> viewportFor(int width, int height)
{
    glRecorder = GlRecorder{};
    onReshape(width, height);
    EXPECT_EQ(glRecorder.calls.size(), 1u);
    return glRecorder.calls.back().args;
}

}  // namespace

TEST_F(DrawingTest, StartUpSpawnsTwoPiecesOpensTheWindowAndSetsTheCamera)
{
    fakeSystem.clockSeconds = 0;
    int argc = 3;
    char arg0[] = "brickfall", arg1[] = "--unknown", arg2[] = "x";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    // The unknown arguments do not stop start-up: glutInit receives all three and runApplication
    // returns 0.
    EXPECT_EQ(runApplication(&argc, argv), 0);

    // Two spawns at 5 each give 10, and with the clock at 0 both spawns produce the same slot, so
    // next equals current.
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.current, (PieceSlot{2, 2, 3, -90, kSpawnY}));
    EXPECT_EQ(game.next, game.current);
    for (const PieceShape& shape : game.shapeTable)
        EXPECT_EQ(shape.colour, 0) << "no colour slot is written before the first tick";

    const std::vector<GlCall> expected = {
        {"glutInit", {3}},
        {"glutInitDisplayMode", {18}},
        {"glutInitWindowSize", {425, 600}},
        {"glutInitWindowPosition", {300, 200}},
        {"glutCreateWindow", {}},
        {"glutDisplayFunc", {}},
        {"glutReshapeFunc", {}},
        {"glutKeyboardFunc", {}},
        {"glutSpecialFunc", {}},
        {"glutIdleFunc", {}},
        {"glEnable", {gl::kDepthTest}},
        {"glClearColor", {0, 0, 0, 0}},
        {"glMatrixMode", {gl::kProjection}},
        {"glLoadIdentity", {}},
        {"glOrtho", {-175, 300, -335, 335, -300, 300}},
        {"glRotatef", {200, 1, 0, 0}},
        {"glRotatef", {-30, 0, 1, 0}},
        {"glMatrixMode", {gl::kModelView}},
        {"glPolygonMode", {gl::kFront, gl::kFill}},
        {"glutMainLoop", {}},
    };
    // The camera is set once on the projection matrix, first the 200-degree tilt and then the -30
    // turn, before modelview becomes current for drawing.
    EXPECT_EQ(glRecorder.calls, expected);
    EXPECT_EQ(glRecorder.windowTitle, "Brickfall");
    EXPECT_EQ(glRecorder.display, &onDisplay);
    EXPECT_EQ(glRecorder.reshape, &onReshape);
    EXPECT_EQ(glRecorder.keyboard, &onKeyboard);
    EXPECT_EQ(glRecorder.special, &onSpecialKey);
    EXPECT_EQ(glRecorder.idle, &onIdle);
}

TEST_F(DrawingTest, TheViewportIsTheLargestTwoByThreeAreaFromTheLowerLeft)
{
    struct Case {
        int width, height, viewportWidth, viewportHeight;
    };
    const Case cases[] = {
        {425, 600, 400, 600},
        {400, 600, 400, 600},
        {800, 600, 400, 600},
        {640, 480, 320, 480},
        {960, 720, 480, 720},
        {425, 601, 400, 601},
        {300, 600, 300, 450},
        {399, 600, 399, 598},
        {301, 900, 301, 451},
        {0, 600, 0, 0},
        {425, 0, 0, 0},
        {0, 0, 0, 0},
        {INT_MAX, INT_MAX, 1431655764, INT_MAX},
        {1, INT_MAX, 1, 1},
        {INT_MAX, 1, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewportFor(c.width, c.height),
                  (std::vector<double>{0, 0, double(c.viewportWidth), double(c.viewportHeight)}))
            << c.width << " x " << c.height;
}

TEST_F(DrawingTest, ResizingLeavesTheCameraAlone)
{
    // onReshape only sets the viewport, so the matrices and rotations from start-up stay as they
    // were.
    onReshape(640, 480);
    EXPECT_EQ(glRecorder.count("glRotatef") + glRecorder.count("glMatrixMode") +
                  glRecorder.count("glLoadIdentity"),
              0);
}

TEST_F(DrawingTest, AnyWindowSizeGetsATwoByThreeViewportThatFitsIt)
{
    // About 578 sizes give some 334,000 reshapes, so calls are recorded only around the one that
    // viewportFor makes.
    glRecorder.keepCalls = false;
    std::vector<int> sizes;
    for (int size = 0; size <= 4000; size += 7)
        sizes.push_back(size);
    sizes.insert(sizes.end(), {1, 2, 3, 4001, INT_MAX - 1, INT_MAX});
    for (int width : sizes)
        for (int height : sizes) {
            glRecorder.keepCalls = true;
            const std::vector<double> viewport = viewportFor(width, height);
            glRecorder.keepCalls = false;
            const auto w = static_cast<long long>(viewport[2]);
            const auto h = static_cast<long long>(viewport[3]);
            ASSERT_TRUE(viewport[0] == 0 && viewport[1] == 0 && w >= 0 && h >= 0 && w <= width &&
                        h <= height)
                << width << " x " << height;
            // As near 2:3 as whole pixels allow, and as large as the window allows.
            ASSERT_TRUE(w == 0 || h == 0 ||
                        (std::llabs(3 * w - 2 * h) <= 3 && (w == width || h == height)))
                << width << " x " << height << " gives " << w << " x " << h;
        }
}

TEST_F(DrawingTest, AScorePastTheLargestValueWrapsAndIsShownSo)
{
    game.score = INT_MAX - 2;
    game.current = PieceSlot{0, 1, 3, cellX(3), cellY(17)};  // a square on the floor
    game.tickCount = game.dropDelay;
    onIdle();  // locks it, and spawning the next piece scores 5
    // INT_MAX - 2 + 5 passes INT_MAX by 3 and comes round to INT_MIN + 2, which the HUD prints as
    // -2147483646.
    EXPECT_EQ(game.score, INT_MIN + 2);
    glRecorder = GlRecorder{};
    drawHud();
    EXPECT_EQ(glRecorder.text(), "Score: -2147483646Lines: 0");
}
