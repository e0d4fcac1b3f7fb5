// SPDX-License-Identifier: MIT
#include "rules_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The seven shapes as a player sees them: for each type its four box rows, the four
// rotations side by side. X is a filled cell.
const char* const kPictures[kPieceTypes][kBoxSide] = {
    {".... .... .... ....", ".X.. .X.. .... .X..", "XXX. .XX. XXX. XX..", ".... .X.. .X.. .X.."},
    {".X.. .... XX.. ..X.", ".X.. XXX. .X.. XXX.", ".XX. X... .X.. ....", ".... .... .... ...."},
    {".X.. .... .X.. ....", ".X.. XXXX .X.. XXXX", ".X.. .... .X.. ....", ".X.. .... .X.. ...."},
    {".... .... .... ....", ".XX. .XX. .XX. .XX.", ".XX. .XX. .XX. .XX.", ".... .... .... ...."},
    {"..X. .X.. ..XX ....", "..X. .XXX ..X. .XXX", ".XX. .... ..X. ...X", ".... .... .... ...."},
    {".X.. .... .X.. ....", ".XX. ..XX .XX. ..XX", "..X. .XX. ..X. .XX.", ".... .... .... ...."},
    {"..X. .... ..X. ....", ".XX. .XX. .XX. .XX.", ".X.. ..XX .X.. ..XX", ".... .... .... ...."},
};

// Draws one rotation as a kBoxSide * kBoxSide string, row by row with i as the row and j as the
// column, using shape.filled. The result can then be compared whole with pictureRotation's string
// for the same rotation.
std::string drawnRotation(const PieceShape& shape, int rotation)
{
    std::string rows;
    for (int i = 0; i < kBoxSide; ++i)
        for (int j = 0; j < kBoxSide; ++j)
            rows += shape.filled(i, j, rotation) ? 'X' : '.';
    return rows;
}

std::string pictureRotation(int type, int rotation)
{
    std::string rows;
    for (int i = 0; i < kBoxSide; ++i)
        rows += std::string(kPictures[type][i] + rotation * (kBoxSide + 1), kBoxSide);
    return rows;
}

}  // namespace

TEST_F(RulesTest, LoadedShapesMatchTheirPictures)
{
    EXPECT_EQ(std::strlen(kShapeText), 448u);
    for (int type = 0; type < kPieceTypes; ++type)
        for (int rotation = 0; rotation < kRotations; ++rotation) {
            // Names the type and rotation in any failure, so a mismatch points straight at its
            // shape.
            SCOPED_TRACE("type " + std::to_string(type) + " rotation " + std::to_string(rotation));
            const std::string drawn = drawnRotation(game.shapeTable[type], rotation);
            EXPECT_EQ(drawn, pictureRotation(type, rotation));
            // Besides matching its picture, every rotation must fill exactly four cells.
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 'X'), 4);
        }
}

TEST_F(RulesTest, LoadingShapesLeavesTheColourSlotsAlone)
{
    // Puts a distinct value in every colour slot, so a reload that reset or swapped any of them
    // would show.
    for (int type = 0; type < kPieceTypes; ++type)
        game.shapeTable[type].colour = type;
    loadShapes();
    for (int type = 0; type < kPieceTypes; ++type)
        EXPECT_EQ(game.shapeTable[type].colour, type);
}

TEST(NextRotation, StepsForwardAndBackWithWrapping)
{
    struct Case {
        std::int32_t rotation, forward, back;
    };
    // Each case lists a rotation with its forward and back neighbours: 3 forward wraps to 0, and 0
    // back wraps to 3.
    for (const Case c : {Case{0, 1, 3}, Case{1, 2, 0}, Case{2, 3, 1}, Case{3, 0, 2}}) {
        EXPECT_EQ(nextRotation(c.rotation, 0), c.forward) << c.rotation;
        EXPECT_EQ(nextRotation(c.rotation, 1), c.back) << c.rotation;
        EXPECT_EQ(nextRotation(c.rotation, 0x80), c.back) << "any nonzero flag steps back";
    }
}

TEST(Coordinates, CellsAndPositionsConvertBothWays)
{
    EXPECT_EQ(columnOf(-150), 0);
    EXPECT_EQ(columnOf(120), 9);
    EXPECT_EQ(columnOf(-180), -1);
    EXPECT_EQ(rowOf(-420), -4);
    EXPECT_EQ(rowOf(-300), 0);
    EXPECT_EQ(rowOf(270), 19);
    // Round trip for every cell index from -5 to 24, so negative indices must also map back to
    // themselves.
    for (std::int32_t k = -5; k < 25; ++k) {
        EXPECT_EQ(columnOf(cellX(k)), k);
        EXPECT_EQ(rowOf(cellY(k)), k);
    }
}
