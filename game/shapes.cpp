// SPDX-License-Identifier: MIT
#include "shapes.h"

// clang-format off
const char kShapeText[] =
    "0000010011100000" "0000010001100100" "0000000011100100" "0000010011000100"  // T
    "0100010001100000" "0000111010000000" "1100010001000000" "0010111000000000"  // L
    "0100010001000100" "0000111100000000" "0100010001000100" "0000111100000000"  // I
    "0000011001100000" "0000011001100000" "0000011001100000" "0000011001100000"  // O
    "0010001001100000" "0100011100000000" "0011001000100000" "0000011100010000"  // J
    "0100011000100000" "0000001101100000" "0100011000100000" "0000001101100000"  // S
    "0010011001000000" "0000011000110000" "0010011001000000" "0000011000110000";  // Z
// clang-format on

static_assert(sizeof kShapeText == kPieceTypes * kRotations * kBoxCells + 1,
              "one character per box cell, rotation and type");

// Walks the text once: seven types in table order, each with four rotations of 16 cells. The group
// for type t and rotation r starts at (t * 4 + r) * 16; type 2, rotation 1 starts at 144.
void loadShapes()
{
    const char* text = kShapeText;
    for (PieceShape& shape : game.shapeTable)
        for (int rotation = 0; rotation < kRotations; ++rotation)
            for (int cell = 0; cell < kBoxCells; ++cell, ++text) {
                // Any other character still advances the pointer but leaves that flag unchanged.
                // The static_assert fixes the length, so the walk stops at the terminating null.
                if (*text == '1')
                    shape.cells[cell][rotation] = 1;
                else if (*text == '0')
                    shape.cells[cell][rotation] = 0;
            }
}

// Back from 0 wraps to 3, and forward from 3 wraps to 0. A value above 3 also goes forward to 0,
// and a negative one goes back to 3; back from 2 gives 1.
std::int32_t nextRotation(std::int32_t rotation, std::uint8_t back)
{
    if (back != 0)
        return rotation <= 0 ? kRotations - 1 : rotation - 1;
    return rotation > kRotations - 2 ? 0 : rotation + 1;
}
