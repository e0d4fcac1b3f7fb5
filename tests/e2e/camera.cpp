// SPDX-License-Identifier: MIT
#include "camera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
// This is the same box that the game's glOrtho sets, and with these x limits a point's ndcX is (2x
// - 125) / 475.
constexpr double kLeft = -175, kRight = 300, kBottom = -335, kTop = 335;
constexpr double kTiltDegrees = 200;

double radians(double degrees) { return degrees * kPi / 180; }

// Picks the largest 2:3 viewport, with width 2h / 3 when 3w > 2h and height 3w / 2 otherwise, both
// rounded down. The products are worked in 64 bits so that INT_MAX sizes fit.
void viewportFor(const View& view, int& width, int& height)
{
    if (3LL * view.windowWidth > 2LL * view.windowHeight) {
        width = static_cast<int>(2LL * view.windowHeight / 3);
        height = view.windowHeight;
    } else {
        width = view.windowWidth;
        height = static_cast<int>(3LL * view.windowWidth / 2);
    }
}

}  // namespace

// Turns the point about y by -60 - viewYaw degrees (-30 at the default yaw) and tilts it 200
// degrees about x. It then maps x and y through the ortho box to -1..1, drops depth and scales
// into the viewport. Y is flipped because the viewport sits at the window's lower left while
// images count down from the top. Example: (-151, 0, 0) in the default view gives x1 = -130.8,
// ndcX = -0.814 and an image x of about 37.
WindowPoint project(const View& view, double x, double y, double z)
{
    const double turn = radians(-60.0 - view.viewYaw);
    const double x1 = std::cos(turn) * x + std::sin(turn) * z;
    const double z1 = -std::sin(turn) * x + std::cos(turn) * z;
    const double tilt = radians(kTiltDegrees);
    const double y2 = std::cos(tilt) * y - std::sin(tilt) * z1;

    const double ndcX = (2 * x1 - (kRight + kLeft)) / (kRight - kLeft);
    const double ndcY = (2 * y2 - (kTop + kBottom)) / (kTop - kBottom);
    int width = 0, height = 0;
    viewportFor(view, width, height);
    return {(ndcX + 1) / 2 * width, view.windowHeight - (ndcY + 1) / 2 * height};
}

// 0.75 gives lround(191.25) = 191.
int channel(double value) { return static_cast<int>(std::lround(value * 255)); }

Pixel grey(double level) { return {channel(level), channel(level), channel(level)}; }

bool near(Pixel actual, Pixel expected, int tolerance)
{
    return std::abs(actual.red - expected.red) <= tolerance &&
           std::abs(actual.green - expected.green) <= tolerance &&
           std::abs(actual.blue - expected.blue) <= tolerance;
}

Pixel pixelAt(const Screenshot& shot, const View& view, double x, double y, double z)
{
    const WindowPoint point = project(view, x, y, z);
    return shot.at(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

// Scans 17 pixels along (dx, dy), from 8 before the edge point to 8 past it, and returns the
// distance of the first pixel near the inside colour; 1000 means none was found.
int edgeOffset(const Screenshot& shot, WindowPoint edge, int dx, int dy, Pixel inside)
{
    constexpr int kReach = 8;
    const int ex = static_cast<int>(std::lround(edge.x));
    const int ey = static_cast<int>(std::lround(edge.y));
    for (int step = -kReach; step <= kReach; ++step) {
        const int px = ex + step * dx, py = ey + step * dy;
        if (near(shot.at(px, py), inside))
            return std::abs(step);
    }
    return 1000;
}

CellLook lookOfCell(const Screenshot& shot, const View& view, int column, int row)
{
    // The middle of the block's front face, which no other block can hide.
    const Pixel pixel = pixelAt(shot, view, -150 + 30 * column + 14, -300 + 30 * row + 14, -28);
    if (near(pixel, grey(0.95)))
        return CellLook::kWall;
    // A face counts as pure when every channel is 0 or the largest. Full brightness then means the
    // falling piece and 191 give or take 4 a settled block, so (0, 191, 191) is settled and (255,
    // 0, 255) is falling.
    const int brightest = std::max({pixel.red, pixel.green, pixel.blue});
    const bool pure = (pixel.red == 0 || pixel.red == brightest) &&
                      (pixel.green == 0 || pixel.green == brightest) &&
                      (pixel.blue == 0 || pixel.blue == brightest);
    if (pure && brightest >= 251)
        return CellLook::kFalling;
    if (pure && std::abs(brightest - channel(0.75)) <= 4)
        return CellLook::kSettled;
    return CellLook::kOther;
}

Cells cellsLooking(const Screenshot& shot, const View& view, CellLook look)
{
    Cells cells;
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < 20; ++row)
            if (lookOfCell(shot, view, column, row) == look)
                cells.insert({column, row});
    return cells;
}

// Column and row are shifted separately, so {(4,0), (5,0), (6,0), (4,1)} becomes {(0,0), (1,0),
// (2,0), (0,1)}.
Cells normalised(const Cells& cells)
{
    if (cells.empty())
        return cells;
    int minColumn = 1000, minRow = 1000;
    for (const auto& [column, row] : cells) {
        minColumn = std::min(minColumn, column);
        minRow = std::min(minRow, row);
    }
    Cells moved;
    for (const auto& [column, row] : cells)
        moved.insert({column - minColumn, row - minRow});
    return moved;
}

TextExtent textAt(const Screenshot& shot, const View& view, double x, double y)
{
    // Glyphs of the 9 x 15 font stand on the raster position and run to its right.
    const WindowPoint origin = project(view, x, y, 0);
    const int ox = static_cast<int>(std::lround(origin.x));
    const int oy = static_cast<int>(std::lround(origin.y));
    TextExtent extent;
    // Scans from 18 pixels above to 4 below the origin and from 2 left to 126 right, room for 14
    // glyphs 9 pixels wide, keeping pixels within 2 of white per channel.
    for (int py = oy - 18; py <= oy + 4; ++py)
        for (int px = ox - 2; px <= ox + 9 * 14; ++px)
            if (near(shot.at(px, py), {255, 255, 255}, 2)) {
                extent.whitePixels.insert({px - ox, py - oy});
                extent.width = std::max(extent.width, px - ox);
            }
    return extent;
}

bool textReads(const Screenshot& shot, const View& view, double x, double y,
               const std::set<std::pair<int, int>>& reference)
{
    const TextExtent seen = textAt(shot, view, x, y);
    // Tries the reference at all 25 shifts of up to 2 pixels each way. A match needs the exact
    // set, so one stray or missing white pixel fails it.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            std::set<std::pair<int, int>> moved;
            for (const auto& [right, down] : reference)
                moved.insert({right + dx, down + dy});
            if (moved == seen.whitePixels)
                return true;
        }
    return false;
}

bool previewShows(const Screenshot& shot, Pixel colour)
{
    // Samples 12 by 13 points every 10 units, x 185..295 and y -55..65, on the plane z = -28 in
    // the default view, and stops at the first near match.
    for (int x = 185; x < 300; x += 10)
        for (int y = -55; y < 70; y += 10)
            if (near(pixelAt(shot, View{}, x, y, -28), colour))
                return true;
    return false;
}

bool frameMatches(const Screenshot& shot, const View& view)
{
    // The left edge is walked rightwards into the back wall's grey 0.95 and the floor's front edge
    // upwards into its grey 0.4, and each colour must begin within a pixel of its edge.
    return shot.width == view.windowWidth && shot.height == view.windowHeight &&
           edgeOffset(shot, project(view, -151, 0, 0), 1, 0, grey(0.95)) <= 1 &&
           edgeOffset(shot, project(view, 0, 300, -30), 0, -1, grey(0.4)) <= 1;
}

// The set orders by column first, so its first element holds the smallest column.
int minColumn(const Cells& cells) { return cells.empty() ? -1 : cells.begin()->first; }

int minRow(const Cells& cells)
{
    // Rows are not ordered across columns, so every cell is checked, and an empty set leaves 1000.
    int row = 1000;
    for (const auto& cell : cells)
        row = std::min(row, cell.second);
    return row;
}
