// SPDX-License-Identifier: MIT
// The one game state the whole program works on, and the records it is made of.
// Every subsystem reads and writes the fields of `game` directly; nothing here is
// allocated at run time. Flags are 8-bit, 0 or 1, and any nonzero value counts as set.
#pragma once

#include "coordinates.h"

#include <cstdint>

constexpr int kPieceTypes = 7;
constexpr int kRotations = 4;
constexpr int kBoxSide = 4;
constexpr int kBoxCells = kBoxSide * kBoxSide;
constexpr int kColours = 6;
constexpr std::uint8_t kNoKey = '0';

struct WellCell {
    std::uint8_t occupied = 0;
    std::int32_t colour = 0;  // palette index of the settled block; 0 when empty
};

struct Well {
    WellCell cells[kWellColumns][kWellRows];  // [column][row]

    WellCell& at(std::int32_t column, std::int32_t row) { return cells[column][row]; }
    const WellCell& at(std::int32_t column, std::int32_t row) const { return cells[column][row]; }
};

// One piece type: its 4 x 4 box in row-major order, with one flag per rotation in
// every box cell, and the colour slot through which the falling piece of this type
// is drawn and locked.
struct PieceShape {
    std::uint8_t cells[kBoxCells][kRotations] = {};
    std::int32_t colour = 0;

    bool filled(int boxRow, int boxColumn, std::int32_t rotation) const
    {
        return cells[boxRow * kBoxSide + boxColumn][rotation] != 0;
    }
};

// The falling piece or the previewed one. (x, y) is the top-left corner of its box.
struct PieceSlot {
    std::int32_t rotation = 0;
    std::int32_t colour = 0;
    std::int32_t type = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

inline bool operator==(const PieceSlot& a, const PieceSlot& b)
{
    return a.rotation == b.rotation && a.colour == b.colour && a.type == b.type && a.x == b.x &&
           a.y == b.y;
}

constexpr std::int32_t kStartDropDelay = 12;
constexpr std::int32_t kStartViewYaw = -30;

struct GameState {
    PieceSlot current;
    PieceSlot next;
    std::int32_t score = 0;
    std::int32_t lines = 0;
    std::int32_t levelLines = 0;  // rows cleared toward the next speed-up
    std::int32_t dropDelay = kStartDropDelay;
    std::int32_t tickCount = 0;  // ticks since the last gravity step
    std::uint8_t pendingKey = kNoKey;
    std::uint8_t paused = 0;
    std::uint8_t lockPending = 0;
    std::int32_t viewYaw = kStartViewYaw;  // degrees
    PieceShape shapeTable[kPieceTypes];
    Well well;
};

extern GameState game;

// Scores and counters are 32-bit and wrap as two's complement instead of
// overflowing, however long a game runs.
inline void addWrapping(std::int32_t& field, std::int32_t amount)
{
    field = static_cast<std::int32_t>(static_cast<std::uint32_t>(field) +
                                      static_cast<std::uint32_t>(amount));
}
