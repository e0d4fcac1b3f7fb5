// SPDX-License-Identifier: MIT
// OpenGL 1.1's raster position and bitmap text, worked out on the CPU for the web
// build, whose GL has neither. Pure arithmetic, so the desktop tests check it.
#pragma once

#include <cstdint>

// A 4 x 4 matrix as OpenGL keeps it: column by column.
using Matrix4 = float[16];

struct Viewport {
    int x, y, width, height;
};

// Where the next glyph goes, in window coordinates (pixels from the lower-left
// corner; z is the depth, 0 to 1). Text at an invalid position draws nothing.
struct RasterPosition {
    bool valid = false;
    float x = 0, y = 0, z = 0;
};

// The scene point (x, y, z) through both matrices; valid when it lies inside the
// clip volume, and then mapped through the viewport with the default depth range.
RasterPosition projectRasterPosition(const Matrix4& projection, const Matrix4& modelView,
                                     const Viewport& viewport, float x, float y, float z);

// One row of a glyph's set pixels, from left up to but not including right.
struct PixelRun {
    int left, right, y;
};
constexpr int kMaxGlyphRuns = 75;  // 15 rows of at most 5 runs in 9 pixels

// The runs of a 9 x 15 glyph drawn at the raster position, as a GLUT bitmap font
// places it, into runs; returns how many. The position then moves 9 pixels right.
// An invalid position, or a character outside 1..255, draws nothing and stays.
int glyphRuns(RasterPosition& position, int character, PixelRun (&runs)[kMaxGlyphRuns]);
