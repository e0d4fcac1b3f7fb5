// SPDX-License-Identifier: MIT
// Where the game's scene lands in its window, worked out from the camera alone:
// the orthographic box, the 200-degree tilt, the turn about the vertical axis and
// the largest 2:3 viewport from the window's lower-left corner. Used to predict
// the pixels of the real program, never taken from a picture of it.
#pragma once

#include "x_session.h"

#include <set>
#include <utility>

struct View {
    int windowWidth = 425;
    int windowHeight = 600;
    int viewYaw = -30;  // -30 at start; 'a' lowers it by 2, 's' raises it by 2
};

struct WindowPoint {
    double x, y;  // image coordinates, y down from the window's top edge
};

WindowPoint project(const View& view, double x, double y, double z);

// A channel of a GL colour as the 8-bit framebuffer holds it.
int channel(double value);
bool near(Pixel actual, Pixel expected, int tolerance = 4);
Pixel grey(double level);

// The pixel at the projected scene point; kNoPixel outside the picture.
Pixel pixelAt(const Screenshot& shot, const View& view, double x, double y, double z);

// Walks from outside an edge to its inside across the projected edge point and
// returns how far from that point (in pixels) the inside colour begins; a large
// value means it was not found near the edge.
int edgeOffset(const Screenshot& shot, WindowPoint edge, int dx, int dy, Pixel inside);

// What the front face of each well cell shows: the wall, a settled block (at 0.75
// brightness) or the falling piece (at full brightness).
enum class CellLook { kWall, kSettled, kFalling, kOther };
CellLook lookOfCell(const Screenshot& shot, const View& view, int column, int row);

using Cells = std::set<std::pair<int, int>>;  // (column, row)
Cells cellsLooking(const Screenshot& shot, const View& view, CellLook look);

// The cells moved so that the smallest column and row are 0.
Cells normalised(const Cells& cells);

// The text from the raster position at scene (x, y): how many white pixels, and
// how far right of the raster position the last one stands.
struct TextExtent {
    std::set<std::pair<int, int>> whitePixels;  // offsets from the raster position
    int width = 0;
};
TextExtent textAt(const Screenshot& shot, const View& view, double x, double y);

// True when the text at scene (x, y) is exactly the given text in the 9 x 15 font,
// give or take a pixel of where the raster position rounds to.
bool textReads(const Screenshot& shot, const View& view, double x, double y,
               const std::set<std::pair<int, int>>& reference);

// A frozen calendar time to start at, and the colour of the pieces it gives: at
// 00:00:00 each one is a blue square that spawns over columns 3-4, at 00:00:04 a
// cyan line standing in column 4, at 00:00:08 a yellow L lying over columns 4-6.
struct KnownStart {
    const char* time;
    Pixel colour;
};
inline const KnownStart kBlueSquares{"1970-01-01 00:00:00", {0, 0, 255}};
inline const KnownStart kCyanLines{"1970-01-01 00:00:04", {0, 255, 255}};
inline const KnownStart kYellowLs{"1970-01-01 00:00:08", {255, 255, 0}};

// True when some front face of the preview, right of the well, has the colour.
bool previewShows(const Screenshot& shot, Pixel colour);

// True when the capture has the view's window size and the well frame's left edge
// and floor edge lie where the camera puts them.
bool frameMatches(const Screenshot& shot, const View& view);

// The smallest column (-1 for no cells) and the smallest row (1000 for none).
int minColumn(const Cells& cells);
int minRow(const Cells& cells);
