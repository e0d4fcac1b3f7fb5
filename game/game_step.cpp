// SPDX-License-Identifier: MIT
#include "game_step.h"

#include "placement.h"
#include "random.h"
#include "rows.h"
#include "shapes.h"

namespace {

// A move or turn is allowed when it lands on no settled block and stays inside the
// walls and above the floor; the bounds test is asked only once the first passed,
// since it may raise lockPending.
bool canStand(std::int32_t x, std::int32_t y, const PieceShape& shape, std::int32_t rotation)
{
    return pieceFits(x, y, shape, rotation) && pieceInBounds(shape, x, y, rotation);
}

void applyGravity(std::int32_t x, std::int32_t& y, const PieceShape& shape, std::int32_t rotation)
{
    if (pieceFits(x, y + kCellPitch, shape, rotation)) {
        // At the floor the bounds test refuses the move and raises lockPending itself.
        if (pieceInBounds(shape, x, y + kCellPitch, rotation))
            y += kCellPitch;
    } else if (pieceAboveTop(shape, rotation, y)) {
        resetGame();
    } else {
        game.lockPending = 1;
    }
}

void handOver(PieceSlot& current, PieceSlot& next)
{
    current = next;
    spawnColouredPiece(next);
}

}  // namespace

void gameStep(std::uint8_t key, std::int32_t& x, std::int32_t& y, const PieceShape& shape,
              std::int32_t& tickCount, PieceSlot& current, PieceSlot& next)
{
    game.lockPending = 0;

    if (key == kKeyLeft && canStand(x - kCellPitch, y, shape, current.rotation))
        x -= kCellPitch;
    if (key == kKeyRight && canStand(x + kCellPitch, y, shape, current.rotation))
        x += kCellPitch;
    if (key == kKeyTurnBack || key == kKeyTurnForward) {
        const std::int32_t turned = nextRotation(current.rotation, key == kKeyTurnBack);
        if (canStand(x, y, shape, turned))
            current.rotation = turned;
    }

    // "Reached or passed", not "equal": a speed-up can lower dropDelay below a count
    // that has already been made, and gravity must not stall there.
    if (tickCount >= game.dropDelay || key == kKeyDrop) {
        tickCount = 0;
        applyGravity(x, y, shape, current.rotation);
    } else {
        ++tickCount;
    }

    if (game.lockPending != 0) {
        lockPiece(shape, x, y, current.rotation);
        handOver(current, next);
    }
}

void lockPiece(PieceShape shape, std::int32_t x, std::int32_t y, std::int32_t rotation)
{
    for (int i = 0; i < kBoxSide; ++i)
        for (int j = 0; j < kBoxSide; ++j) {
            const std::int32_t column = columnOf(x) + j;
            const std::int32_t row = rowOf(y) + i;
            if (shape.filled(i, j, rotation) && insideWell(column, row))
                game.well.at(column, row) = WellCell{1, shape.colour};
        }
}
