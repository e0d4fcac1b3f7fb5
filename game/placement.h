// SPDX-License-Identifier: MIT
// The three questions the game step asks of a candidate placement of a piece.
// (x, y) is the top-left corner of the piece's box in game units; only the box
// cells filled in `rotation` count. None of them moves a piece or changes the well.
#pragma once

#include "game_state.h"

// True when no filled cell lies on a settled block. Cells outside the well are
// never compared with anything; the walls and the floor are pieceInBounds' job.
bool pieceFits(std::int32_t x, std::int32_t y, PieceShape shape, std::int32_t rotation);

// True when every filled cell lies between the walls and above the floor. A filled
// cell below the floor also raises game.lockPending: that is how a piece that has
// reached the floor comes to be locked. Every filled cell gets both tests.
bool pieceInBounds(PieceShape shape, std::int32_t x, std::int32_t y, std::int32_t rotation);

// True when some filled cell still sticks out above the top row: the game is over
// if such a piece cannot fall any further.
bool pieceAboveTop(PieceShape shape, std::int32_t rotation, std::int32_t y);
