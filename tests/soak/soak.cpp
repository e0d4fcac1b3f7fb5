// SPDX-License-Identifier: MIT
// A long headless run of the real tick and rules, played by a simple bot that
// aims for full rows while random keys, pauses and view turns get in its way.
// After every tick it checks what must always hold, and it keeps its own account
// of the score and the rows to hold the game to. The clock is a fake that moves
// on a second every twenty ticks, so the pieces vary; nothing really sleeps.
//
//   soak [ticks] [seed]     (defaults: 10000000 ticks, seed 1)
#include "fakes.h"
#include "game_state.h"
#include "game_step.h"
#include "gl_recorder.h"
#include "input.h"
#include "placement.h"
#include "random.h"
#include "shapes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Tallies for the closing report; ticks also names the failing tick in fail.
struct Counts {
    long long ticks = 0, locks = 0, rowsRemoved = 0, fourRowPasses = 0, resets = 0;
    long long ticksAtFastest = 0, pausedTicks = 0, keys = 0;
};

// The score and lines the game should show, rebuilt each tick from the locks and removed rows
// seen, and compared with the game in checkCounters.
struct Expected {
    std::int32_t score = 0, lines = 0;
};

// Prints the tick and the reason in the same passed/failed form as the success line, then ends the
// process with status 1, so no later tick runs on a broken state.
[[noreturn]] void fail(const Counts& counts, const char* what)
{
    std::printf("soak: tick %lld: %s\n", counts.ticks, what);
    std::printf("0 passed, 1 failed\n");
    std::exit(1);
}

// --- the bot: drop each piece where it leaves the well lowest and with fewest holes

struct Target {
    std::int32_t rotation = 0, x = 0;
};

// Rates the current well for the bot; higher is better. A column's height is kWellRows minus the
// row of its topmost block, and every empty cell below that top counts as a hole. Bumps add up the
// height differences of neighbouring columns: heights 3, 1, 4 give 2 + 3 = 5. Full rows raise the
// rating, and the rest lower it by the weights in the return.
double judgeWell()
{
    double heights = 0, holes = 0, bumps = 0, full = 0;
    std::int32_t previous = -1;
    for (std::int32_t column = 0; column < kWellColumns; ++column) {
        std::int32_t height = 0;
        for (std::int32_t row = 0; row < kWellRows; ++row)
            if (game.well.at(column, row).occupied != 0) {
                if (height == 0)
                    height = kWellRows - row;
            } else if (height != 0) {
                ++holes;
            }
        heights += height;
        if (previous >= 0)
            bumps += std::abs(height - previous);
        previous = height;
    }
    for (std::int32_t row = 0; row < kWellRows; ++row) {
        bool rowFull = true;
        for (std::int32_t column = 0; column < kWellColumns; ++column)
            rowFull = rowFull && game.well.at(column, row).occupied != 0;
        full += rowFull;
    }
    return 0.76 * full - 0.51 * heights - 0.36 * holes - 0.18 * bumps;
}

// Tries every rotation and horizontal position of the current piece and drops each as far as it
// fits. It locks the piece into the real well, rates the result with judgeWell, then restores the
// well before the next trial.
Target chooseTarget()
{
    const PieceSlot& piece = game.current;
    const PieceShape& shape = game.shapeTable[piece.type];
    const Well saved = game.well;
    const std::uint8_t savedLock = game.lockPending;
    // Falls back to where the piece already is when no trial fits. On a tie the earliest trial is
    // kept, because only a strictly higher rating replaces it.
    Target best{piece.rotation, piece.x};
    double bestScore = -1e9;
    for (std::int32_t rotation = 0; rotation < kRotations; ++rotation)
        for (std::int32_t x = kWellLeftX - 3 * kCellPitch; x < kWellRightX; x += kCellPitch) {
            if (!pieceFits(x, piece.y, shape, rotation) ||
                !pieceInBounds(shape, x, piece.y, rotation))
                continue;
            std::int32_t y = piece.y;
            while (pieceFits(x, y + kCellPitch, shape, rotation) &&
                   pieceInBounds(shape, x, y + kCellPitch, rotation))
                y += kCellPitch;
            // lockPiece is the game's own, which is why the well is restored after each trial and
            // lockPending after all of them.
            lockPiece(shape, x, y, rotation);
            const double score = judgeWell();
            game.well = saved;
            if (score > bestScore) {
                bestScore = score;
                best = {rotation, x};
            }
        }
    game.lockPending = savedLock;
    return best;
}

// One key a tick toward the target: turn first, then shift left or right, then drop a row. The
// target holds an absolute rotation and x, so the bot steers back after random keys have moved the
// piece.
unsigned char botKey(const Target& target)
{
    if (game.current.rotation != target.rotation)
        return ' ';
    if (game.current.x > target.x)
        return 'd';
    if (game.current.x < target.x)
        return 'f';
    return 'g';
}

// --- the checks

void checkWell(const Counts& counts)
{
    for (std::int32_t column = 0; column < kWellColumns; ++column)
        for (std::int32_t row = 0; row < kWellRows; ++row) {
            const WellCell& cell = game.well.at(column, row);
            // A cell's occupied flag is 0 or 1 and its colour is in 0..kColours-1, and an empty
            // cell must have colour 0.
            if (cell.occupied > 1 || cell.colour < 0 || cell.colour >= kColours ||
                (cell.occupied == 0 && cell.colour != 0))
                fail(counts, "a well cell holds a value it never should");
        }
}

void checkPieces(const Counts& counts)
{
    // Both the falling and the waiting piece must keep these fields in range, since they index the
    // shape table and the colours.
    for (const PieceSlot* slot : {&game.current, &game.next})
        if (slot->rotation < 0 || slot->rotation >= kRotations || slot->type < 0 ||
            slot->type >= kPieceTypes || slot->colour < 0 || slot->colour >= kColours)
            fail(counts, "a piece has a rotation, type or colour out of range");
    const PieceSlot& piece = game.current;
    const PieceShape& shape = game.shapeTable[piece.type];
    for (int i = 0; i < kBoxSide; ++i)
        for (int j = 0; j < kBoxSide; ++j) {
            if (!shape.filled(i, j, piece.rotation))
                continue;
            const std::int32_t column = columnOf(piece.x) + j, row = rowOf(piece.y) + i;
            // The falling piece may have cells above the well, at negative rows, so only its sides
            // and bottom are checked. A settled block is looked for only at rows of 0 and above.
            if (column < 0 || column >= kWellColumns || row >= kWellRows)
                fail(counts, "the falling piece has a cell outside the well");
            if (row >= 0 && game.well.at(column, row).occupied != 0)
                fail(counts, "the falling piece lies on a settled block");
        }
}

void checkCounters(const Counts& counts, const Expected& expected)
{
    if (game.dropDelay < 1 || game.dropDelay > kStartDropDelay)
        fail(counts, "dropDelay left 1..12");
    if (game.levelLines < 0)
        fail(counts, "levelLines went negative");
    if (game.score != expected.score)
        fail(counts, "the score disagrees with the locks and rows seen");
    if (game.lines != expected.lines)
        fail(counts, "lines disagrees with the rows seen");
    // pendingKey must be back at kNoKey after onIdle, so every key that pressKeys sets is used up
    // by the tick it was given to.
    if (game.pendingKey != kNoKey)
        fail(counts, "a key outlived its tick");
}

// --- the player: mostly the bot, with random keys of every kind in between

void pressKeys(std::mt19937& random, const Target& target, Counts& counts)
{
    // roll runs 0..999 and the branches share it. Below 2 pauses; 2..11 swings the view; 12..39
    // sends any byte; 40..49 sends a special key below 120; 50..79 sends a random game key;
    // 80..549 sends the bot's key; the rest sends nothing. While paused, every roll below 300
    // sends 'p', so about three ticks in ten end a pause.
    const int roll = static_cast<int>(random() % 1000);
    if (roll < 2) {  // a pause, usually undone within a few ticks
        onKeyboard('p', 0, 0);
    } else if (game.paused != 0 && roll < 300) {
        onKeyboard('p', 0, 0);
    } else if (roll < 12) {
        onKeyboard(random() % 2 != 0 ? 'a' : 's', 0, 0);
    } else if (roll < 40) {
        onKeyboard(static_cast<unsigned char>(random() % 256), 0, 0);
    } else if (roll < 50) {
        onSpecialKey(static_cast<int>(random() % 120), 0, 0);
    } else if (roll < 80) {
        const unsigned char noise[] = {'d', 'f', 'e', ' ', 'g'};
        onKeyboard(noise[random() % 5], 0, 0);
    } else if (roll < 550) {
        const unsigned char key = botKey(target);
        if (key == 'd' && random() % 4 == 0)
            onSpecialKey(100, 0, 0);  // the left arrow, as some players would
        else
            onKeyboard(key, 0, 0);
    } else {
        return;  // no key this tick
    }
    // counts.keys counts ticks on which a key was given.
    ++counts.keys;
}

}  // namespace

int main(int argc, char** argv)
{
    // A non-numeric argument reads as 0; for the tick count, that runs no ticks at all.
    const long long totalTicks = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    glRecorder.keepCalls = false;
    fakeSystem.clockSeconds = 1'700'000'000u;

    loadShapes();
    // Both slots are filled before the first tick, so chooseTarget and checkPieces start from a
    // real current and next piece.
    spawnColouredPiece(game.current);
    spawnColouredPiece(game.next);

    Counts counts;
    Expected expected{game.score, game.lines};
    Target target = chooseTarget();
    int quietTicks = 0;

    for (; counts.ticks < totalTicks; ++counts.ticks) {
        // The clock advances one second on ticks 0, 20, 40 and so on.
        if (counts.ticks % 20 == 0)
            ++fakeSystem.clockSeconds;
        // Snapshots from before the tick, compared afterwards to tell locks and falls apart.
        const PieceSlot before = game.current;
        const PieceSlot nextBefore = game.next;
        pressKeys(random, target, counts);
        // Read before onIdle, since the tick uses up pendingKey.
        const bool keyed = game.pendingKey != kNoKey;
        const bool paused = game.paused != 0;
        // Cleared so that only this tick's sleeps are counted next.
        fakeSystem.sleeps.clear();

        onIdle();

        const auto frames = std::count(fakeSystem.sleeps.begin(), fakeSystem.sleeps.end(), 5);
        // Ten sleeps of 5 are counted as one removed row, so 40 such sleeps make 4 rows.
        const long long animatedRows = frames / 10;
        // A lock shows as the old next piece becoming current while unpaused. A piece still at
        // kSpawnY when it is replaced is not counted.
        const bool locked = !paused && game.current == nextBefore && before.y != kSpawnY;
        // As many rows as the well holds is read as a reset, which sets the expected score and
        // lines back to zero instead of adding to them.
        if (animatedRows == kWellRows) {
            ++counts.resets;
            expected = {0, 0};
        } else {
            if (locked) {
                ++counts.locks;
                // Each lock is worth 5 points.
                addWrapping(expected.score, 5);
            }
            // Each row is worth 200, and four rows at once add 800 more: 4 rows give 1600, and 2
            // rows give 400.
            addWrapping(expected.score, static_cast<std::int32_t>(200 * animatedRows +
                                                                  (animatedRows == 4 ? 800 : 0)));
            addWrapping(expected.lines, static_cast<std::int32_t>(animatedRows));
            counts.rowsRemoved += animatedRows;
            counts.fourRowPasses += animatedRows == 4;
        }
        counts.pausedTicks += paused;
        counts.ticksAtFastest += game.dropDelay == 1;

        checkWell(counts);
        checkPieces(counts);
        checkCounters(counts, expected);

        // Left alone, the piece falls or locks within dropDelay + 1 ticks.
        const bool moved = locked || animatedRows == kWellRows || game.current.y != before.y;
        // A tick with a key, a pause or any movement starts the count of quiet ticks over.
        quietTicks = (keyed || paused || moved) ? 0 : quietTicks + 1;
        if (quietTicks > game.dropDelay + 1)
            fail(counts, "the piece hung in the air with no key pressed");

        // After a lock or reset the current piece is new, so the target is worked out again;
        // otherwise the old target stays.
        if (locked || animatedRows == kWellRows)
            target = chooseTarget();
    }

    std::printf("soak: %lld ticks, %lld keys, %lld locks, %lld rows removed, %lld four-row passes, "
                "%lld resets, %lld ticks at dropDelay 1, %lld paused ticks\n",
                counts.ticks, counts.keys, counts.locks, counts.rowsRemoved, counts.fourRowPasses,
                counts.resets, counts.ticksAtFastest, counts.pausedTicks);
    // Reached only when every tick passed its checks, since fail exits the process.
    std::printf("1 passed, 0 failed\n");
    return 0;
}
