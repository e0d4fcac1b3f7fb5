// SPDX-License-Identifier: MIT
// Random pieces and colours. The generator is reseeded from the calendar clock on
// every draw, so all draws within one second give the same value before the modulo.
#pragma once

#include "game_state.h"

// 0 .. n - 1; n must be 1 or more.
std::int32_t randomBelow(std::int32_t n);

// A palette index, 0 .. 5.
std::int32_t randomColour();

// Gives the slot a new random type, spawn column and rotation just above the well,
// and scores 5 for it. The caller draws the colour right after.
void spawnPiece(PieceSlot& slot);

// spawnPiece and then a random colour: every piece of the game is made this way.
void spawnColouredPiece(PieceSlot& slot);
