// SPDX-License-Identifier: MIT
#include "scene.h"

#include "cube.h"
#include "gl_api.h"
#include "hud.h"

namespace {

constexpr std::int32_t kPreviewX = 175;
constexpr std::int32_t kPreviewY = -50;
constexpr float kFrameDepth = -30;

struct FramePolygon {
    float grey;
    float vertices[4][3];
};

// The frame reaches one unit beyond the cells on the left and at the top, and is
// flush with them on the right and at the floor. It has no left wall and no front.
constexpr FramePolygon kFrame[] = {
    // the back wall
    {0.95f, {{-151, -301, 0}, {-151, 300, 0}, {150, 300, 0}, {150, -301, 0}}},
    // the right wall
    {0.5f, {{150, -301, 0}, {150, 300, 0}, {150, 300, kFrameDepth}, {150, -301, kFrameDepth}}},
    // the floor
    {0.4f, {{-151, 300, 0}, {150, 300, 0}, {150, 300, kFrameDepth}, {-151, 300, kFrameDepth}}},
};

}  // namespace

void drawWellFrame()
{
    for (const FramePolygon& polygon : kFrame) {
        gl::color3f(polygon.grey, polygon.grey, polygon.grey);
        gl::begin(gl::kPolygon);
        for (const auto& vertex : polygon.vertices)
            gl::vertex3f(vertex[0], vertex[1], vertex[2]);
        gl::end();
    }
}

void drawPiece(std::int32_t x, std::int32_t y, PieceShape shape, std::int32_t rotation)
{
    for (int i = 0; i < kBoxSide; ++i)
        for (int j = 0; j < kBoxSide; ++j) {
            const std::int32_t cellTop = y + kCellPitch * i;
            if (shape.filled(i, j, rotation) && cellTop >= kWellTopY)
                drawCube(x + kCellPitch * j, cellTop, 0, kBlockSize, palette[shape.colour],
                         kFallingBrightness);
        }
}

void drawNextPiece(PieceSlot slot, PieceShape shape, std::int32_t rotation)
{
    // A copy in the preview's own colour: the falling piece may share this shape.
    shape.colour = slot.colour;
    drawPiece(kPreviewX, kPreviewY, shape, rotation);
}

void drawSettledBlocksShifted(std::int32_t shiftedRow, std::int32_t shift)
{
    for (std::int32_t row = 0; row < kWellRows; ++row)
        for (std::int32_t column = 0; column < kWellColumns; ++column) {
            const WellCell& cell = game.well.at(column, row);
            if (cell.occupied == 0)
                continue;
            const std::int32_t x = cellX(column) - (row == shiftedRow ? shift : 0);
            drawCube(x, cellY(row), 0, kBlockSize, palette[cell.colour], kSettledBrightness);
        }
}

void drawSettledBlocks() { drawSettledBlocksShifted(-1, 0); }

void onDisplay()
{
    gl::clear(gl::kColorBufferBit | gl::kDepthBufferBit);
    drawWellFrame();
    drawNextPiece(game.next, game.shapeTable[game.next.type], game.next.rotation);
    drawHud();
    const PieceSlot& current = game.current;
    drawPiece(current.x, current.y, game.shapeTable[current.type], current.rotation);
    drawSettledBlocks();
    gl::flush();
    glut::swapBuffers();
}
