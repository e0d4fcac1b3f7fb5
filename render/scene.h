// SPDX-License-Identifier: MIT
// One whole frame drawn from the game state: the well's back wall, right wall and
// floor, the preview of the next piece, the score text, the falling piece and the
// settled blocks. Drawing only reads the game state; the depth test sorts it out.
#pragma once

#include "game_state.h"

void onDisplay();

void drawWellFrame();

// Draws the shape in the given rotation with its box corner at (x, y), in its own
// colour slot; cells above the top of the well are left out.
void drawPiece(std::int32_t x, std::int32_t y, PieceShape shape, std::int32_t rotation);

// The preview, in the slot's colour, at a fixed place right of the well.
void drawNextPiece(PieceSlot slot, PieceShape shape, std::int32_t rotation);

void drawSettledBlocks();

// The settled blocks with one row shifted left by `shift` units, as the row-clear
// animation shows them; a row of -1 shifts nothing.
void drawSettledBlocksShifted(std::int32_t shiftedRow, std::int32_t shift);
