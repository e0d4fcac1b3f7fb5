// SPDX-License-Identifier: MIT
#include "rows.h"

#include "game_state.h"
#include "scene_hooks.h"

namespace {

bool rowIsFull(std::int32_t row)
{
    for (std::int32_t column = 0; column < kWellColumns; ++column)
        if (game.well.at(column, row).occupied == 0)
            return false;
    return true;
}

void emptyRow(std::int32_t row)
{
    for (std::int32_t column = 0; column < kWellColumns; ++column)
        game.well.at(column, row) = WellCell{};
}

}  // namespace

// Going top to bottom keeps the pass complete. When row r is removed, index r then holds the old
// row r - 1, already found not full, so going on to r + 1 misses nothing.
void clearFullRows()
{
    std::int32_t removed = 0;
    for (std::int32_t row = 0; row < kWellRows; ++row) {
        if (!rowIsFull(row))
            continue;
        animateRowClear(row);
        dropRowsAbove(row);
        addWrapping(game.lines, 1);
        addWrapping(game.levelLines, 1);
        ++removed;
        requestRedisplay();
    }
    // The score is added once, after the loop: two rows give 400, and four give 800 + 800 = 1600.
    addWrapping(game.score, kRowPoints * removed);
    if (removed == 4)
        addWrapping(game.score, kFourRowBonus);
}

// Copies run from the removed row upward to row 1, so each source row is read before it is
// overwritten.
void dropRowsAbove(std::int32_t row)
{
    for (std::int32_t r = row; r >= 1; --r)
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            game.well.at(column, r) = game.well.at(column, r - 1);
    emptyRow(0);
}

// Each pass animates a row and drops it, which scrolls the whole well down one row at a time.
// viewYaw, paused and both pieces are left as they are.
void resetGame()
{
    for (std::int32_t row = 0; row < kWellRows; ++row) {
        animateRowClear(row);
        dropRowsAbove(row);
    }
    clearWell();
    game.score = 0;
    game.lines = 0;
    game.levelLines = 0;
    game.dropDelay = kStartDropDelay;
}

void clearWell()
{
    for (std::int32_t row = 0; row < kWellRows; ++row)
        emptyRow(row);
}
