// SPDX-License-Identifier: MIT
// The seven piece types, kept as text so the table reads as the shapes it holds:
// 28 groups of 16 characters, type by type, rotation by rotation, each group the
// box's four rows of four cells from the top left. '1' is a filled cell.
#pragma once

#include "game_state.h"

extern const char kShapeText[];

// Fills the flags of game.shapeTable from kShapeText; the colour slots stay as they are.
void loadShapes();

// The rotation one step back (back nonzero) or forward, wrapping within 0..3.
std::int32_t nextRotation(std::int32_t rotation, std::uint8_t back);
