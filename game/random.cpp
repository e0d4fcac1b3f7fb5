// SPDX-License-Identifier: MIT
#include "random.h"

#include "platform.h"

namespace {
std::uint32_t randomState = 1;

constexpr std::int32_t kSpawnColumns = 6;
constexpr std::int32_t kSpawnRotations = 3;  // rotation 3 is never spawned
constexpr std::int32_t kSpawnScore = 5;
}  // namespace

// The state is replaced by the clock before each step, so it never carries over between draws. One
// step then keeps bits 16 to 30, giving 0 to 32767, and the modulo brings that below n.
std::int32_t randomBelow(std::int32_t n)
{
    randomState = calendarSeconds();
    randomState = randomState * 214013u + 2531011u;
    const auto value = static_cast<std::int32_t>((randomState >> 16) & 0x7FFFu);
    return value % n;
}

std::int32_t randomColour() { return randomBelow(kColours); }

void spawnPiece(PieceSlot& slot)
{
    slot.type = randomBelow(kPieceTypes);
    // Only columns 0 to 5 are drawn, so a box starting at column 5 (x = 0) ends at column 8 at
    // most.
    slot.x = randomBelow(kSpawnColumns) * kCellPitch + kWellLeftX;
    slot.y = kSpawnY;
    slot.rotation = randomBelow(kSpawnRotations);
    addWrapping(game.score, kSpawnScore);
}

void spawnColouredPiece(PieceSlot& slot)
{
    spawnPiece(slot);
    slot.colour = randomColour();
}
