// SPDX-License-Identifier: MIT
#include "drawing_fixture.h"
#include "hud.h"
#include "scene.h"

#include <climits>

using Calls = std::vector<GlCall>;

namespace {

// Appends the calls that one polygon face makes: glBegin with the polygon mode, a glVertex3f for
// each corner given, then glEnd, so four corners make six calls.
void addQuad(Calls& calls, std::initializer_list<std::vector<double>> vertices)
{
    calls.push_back({"glBegin", {gl::kPolygon}});
    for (const auto& vertex : vertices)
        calls.push_back({"glVertex3f", vertex});
    calls.push_back({"glEnd", {}});
}

}  // namespace

TEST_F(DrawingTest, ACubeIsSixFacesInThreeShades)
{
    // Size 28 spans x 10..38, y 20..48 and z 5 down to -23. Brightness 0.5 turns (1, 0.5, 0) into
    // (0.5, 0.25, 0) for the two z faces, the x faces get half of that and the y faces three
    // quarters.
    drawCube(10, 20, 5, 28, Rgb{1, 0.5f, 0}, 0.5f);
    Calls expected;
    expected.push_back({"glColor3f", {0.5, 0.25, 0}});
    addQuad(expected, {{10, 20, 5}, {10, 48, 5}, {38, 48, 5}, {38, 20, 5}});
    addQuad(expected, {{10, 20, -23}, {10, 48, -23}, {38, 48, -23}, {38, 20, -23}});
    expected.push_back({"glColor3f", {0.25, 0.125, 0}});
    addQuad(expected, {{10, 20, 5}, {10, 48, 5}, {10, 48, -23}, {10, 20, -23}});
    addQuad(expected, {{38, 20, 5}, {38, 48, 5}, {38, 48, -23}, {38, 20, -23}});
    expected.push_back({"glColor3f", {0.375, 0.1875, 0}});
    addQuad(expected, {{10, 48, 5}, {38, 48, 5}, {38, 48, -23}, {10, 48, -23}});
    addQuad(expected, {{10, 20, 5}, {38, 20, 5}, {38, 20, -23}, {10, 20, -23}});
    EXPECT_EQ(glRecorder.calls, expected);
}

TEST_F(DrawingTest, ThePaletteHoldsSixPureColours)
{
    const Rgb expected[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 1}};
    for (int i = 0; i < kPaletteSize; ++i) {
        EXPECT_EQ(palette[i].red, expected[i].red) << i;
        EXPECT_EQ(palette[i].green, expected[i].green) << i;
        EXPECT_EQ(palette[i].blue, expected[i].blue) << i;
    }
}

TEST_F(DrawingTest, TheWellFrameIsABackWallARightWallAndAFloor)
{
    // The back wall spans x -151..150 and y -301..300 at z 0, while the right wall at x 150 and
    // the floor at y 300 both reach back to z -30, each in its own grey.
    drawWellFrame();
    Calls expected;
    expected.push_back({"glColor3f", {0.95f, 0.95f, 0.95f}});
    addQuad(expected, {{-151, -301, 0}, {-151, 300, 0}, {150, 300, 0}, {150, -301, 0}});
    expected.push_back({"glColor3f", {0.5, 0.5, 0.5}});
    addQuad(expected, {{150, -301, 0}, {150, 300, 0}, {150, 300, -30}, {150, -301, -30}});
    expected.push_back({"glColor3f", {0.4f, 0.4f, 0.4f}});
    addQuad(expected, {{-151, 300, 0}, {150, 300, 0}, {150, 300, -30}, {-151, 300, -30}});
    EXPECT_EQ(glRecorder.calls, expected);
}

TEST_F(DrawingTest, SettledBlocksAreDrawnRowByRowAtThreeQuartersBrightness)
{
    // Cells map to x = -150 + 30 * column and y = -300 + 30 * row, so (9, 0) draws at (120, -300),
    // and the WellCell colour indexes the palette.
    game.well.at(9, 0) = WellCell{1, 3};
    game.well.at(0, 19) = WellCell{1, 5};
    game.well.at(2, 19) = WellCell{7, 1};  // any nonzero flag counts
    game.well.at(4, 10) = WellCell{0, 4};  // empty, whatever colour it holds
    drawSettledBlocks();
    const std::vector<DrawnCube> expected = {
        cube(120, -300, palette[3], 0.75),
        cube(-150, 270, palette[5], 0.75),
        cube(-90, 270, palette[1], 0.75),
    };
    EXPECT_EQ(cubesIn(glRecorder.calls), expected);
    // Each cube makes 39 calls, three glColor3f plus six faces of six calls each, so nothing but
    // the three cubes is drawn.
    EXPECT_EQ(glRecorder.calls.size(), 3 * 39u);
}

TEST_F(DrawingTest, APieceShowsOnlyTheCellsFromTheTopOfTheWellDown)
{
    PieceShape upright = game.shapeTable[2];
    upright.colour = 4;
    drawPiece(0, -330, upright, 0);  // box column 1, rows at y = -330 .. -240
    // The upright shape fills box column 1 at y = -330, -300, -270 and -240, and the first of
    // these lies above the well's top row at -300, so it is skipped.
    const std::vector<DrawnCube> expected = {
        cube(30, -300, palette[4], 1.0),
        cube(30, -270, palette[4], 1.0),
        cube(30, -240, palette[4], 1.0),
    };
    EXPECT_EQ(cubesIn(glRecorder.calls), expected);

    glRecorder = GlRecorder{};
    drawPiece(-90, kSpawnY, upright, 0);
    EXPECT_TRUE(glRecorder.calls.empty()) << "a newly spawned piece shows nothing";
}

TEST_F(DrawingTest, ThePreviewShowsTheNextPieceInItsOwnColourAndLeavesTheShapeAlone)
{
    game.shapeTable[3].colour = 1;  // the falling square is green
    const PieceSlot next{2, 5, 3, -60, kSpawnY};
    drawNextPiece(next, game.shapeTable[3], next.rotation);
    // The cubes take palette[5] from the slot rather than the shape's colour 1, and the shape
    // still holds 1 afterwards.
    const std::vector<DrawnCube> expected = {
        cube(205, -20, palette[5], 1.0),
        cube(235, -20, palette[5], 1.0),
        cube(205, 10, palette[5], 1.0),
        cube(235, 10, palette[5], 1.0),
    };
    EXPECT_EQ(cubesIn(glRecorder.calls), expected);
    EXPECT_EQ(game.shapeTable[3].colour, 1);
}

TEST_F(DrawingTest, DecimalTextCoversEveryThirtyTwoBitValue)
{
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // -2147483648 has no positive counterpart in 32 bits, so this case shows that the sign and
    // digits come out right even there.
    for (const Case c : {Case{0, "0"}, Case{7, "7"}, Case{10, "10"}, Case{-5, "-5"},
                         Case{INT_MAX, "2147483647"}, Case{INT_MIN, "-2147483648"}}) {
        // The buffer must hold at least 12 chars: the 11 of -2147483648 and the terminator.
        char text[kDecimalTextSize];
        formatDecimal(c.value, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(DrawingTest, TheHudIsWhiteTextBesideTheWell)
{
    game.score = -40;
    game.lines = INT_MIN;
    drawHud();
    EXPECT_EQ(glRecorder.calls.front(), (GlCall{"glColor3f", {1, 1, 1}}));
    EXPECT_EQ(glRecorder.calls[1], (GlCall{"glRasterPos2i", {180, 210}}));
    // Call 0 sets the colour and call 1 the first raster position, which leaves calls 2 to 11 for
    // the ten characters of "Score: -40" before the second position.
    EXPECT_EQ(glRecorder.calls[12], (GlCall{"glRasterPos2i", {180, 260}}));
    EXPECT_EQ(glRecorder.text(), "Score: -40Lines: -2147483648");
}

TEST_F(DrawingTest, AFrameIsClearedDrawnInOrderAndPresented)
{
    game.score = 10;
    game.current = PieceSlot{0, 4, 3, -90, -300};  // square: rows -270 and -240
    game.shapeTable[3].colour = 4;
    game.next = PieceSlot{1, 2, 2, 0, kSpawnY};  // lying line in the preview
    game.well.at(0, 19) = WellCell{1, 0};
    onDisplay();

    const Calls& calls = glRecorder.calls;
    // Both the colour and the depth buffer are cleared before the well frame's first colour is
    // set.
    EXPECT_EQ(calls.front(), (GlCall{"glClear", {gl::kColorBufferBit | gl::kDepthBufferBit}}));
    EXPECT_EQ(calls[1], (GlCall{"glColor3f", {0.95f, 0.95f, 0.95f}}));
    EXPECT_EQ(calls[calls.size() - 2], (GlCall{"glFlush", {}}));
    EXPECT_EQ(calls.back(), (GlCall{"glutSwapBuffers", {}}));
    EXPECT_EQ(glRecorder.text(), "Score: 10Lines: 0");

    const std::vector<DrawnCube> expected = {
        cube(175, -20, palette[2], 1.0),   cube(205, -20, palette[2], 1.0),  // preview
        cube(235, -20, palette[2], 1.0),   cube(265, -20, palette[2], 1.0),
        cube(-60, -270, palette[4], 1.0),  cube(-30, -270, palette[4], 1.0),  // falling piece
        cube(-60, -240, palette[4], 1.0),  cube(-30, -240, palette[4], 1.0),
        cube(-150, 270, palette[0], 0.75),  // settled
    };
    EXPECT_EQ(cubesIn(calls), expected);

    // The text comes between the preview and the falling piece.
    const auto rasterAt =
        std::find(calls.begin(), calls.end(), GlCall{"glRasterPos2i", {180, 210}});
    // From the score's raster position on, only the four falling cubes and the settled one remain,
    // so all four preview cubes must come before the text.
    const std::vector<GlCall> afterText(rasterAt, calls.end());
    EXPECT_EQ(cubesIn(afterText).size(), 5u);
}
