// SPDX-License-Identifier: MIT
// One step of play: the tick's key shifts or turns the falling piece, gravity pulls
// it down when due, and a piece that has come to rest is locked into the well and
// play passes to the next piece. Positions are game units, 30 to a cell.
#pragma once

#include "game_state.h"

constexpr std::uint8_t kKeyLeft = 'd';
constexpr std::uint8_t kKeyRight = 'f';
constexpr std::uint8_t kKeyTurnBack = 'e';
constexpr std::uint8_t kKeyTurnForward = ' ';
constexpr std::uint8_t kKeyDrop = 'g';

// x and y are the falling piece's position (current.x and current.y); shape is its
// type's entry of the shape table as it was before the step. Reads game.dropDelay
// and writes game.lockPending.
void gameStep(std::uint8_t key, std::int32_t& x, std::int32_t& y, const PieceShape& shape,
              std::int32_t& tickCount, PieceSlot& current, PieceSlot& next);

// Writes the piece's filled cells that lie inside the well, in the shape's colour slot.
void lockPiece(PieceShape shape, std::int32_t x, std::int32_t y, std::int32_t rotation);
