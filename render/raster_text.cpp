// SPDX-License-Identifier: MIT
#include "raster_text.h"

#include "font_9x15.h"

#include <cmath>

namespace {

// Drivers nudge the raster position by this before cutting it to whole pixels, so
// that one a rounding error short of a pixel edge lands on the edge.
constexpr float kPixelEpsilon = 0.0001f;

void transform(const Matrix4& m, const float (&in)[4], float (&out)[4])
{
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

}  // namespace

RasterPosition projectRasterPosition(const Matrix4& projection, const Matrix4& modelView,
                                     const Viewport& viewport, float x, float y, float z)
{
    const float object[4] = {x, y, z, 1};
    float eye[4];
    float clip[4];
    transform(modelView, object, eye);
    transform(projection, eye, clip);
    const float w = clip[3];
    RasterPosition position;
    for (int axis = 0; axis < 3; ++axis)
        if (!(clip[axis] >= -w && clip[axis] <= w))  // also rejects NaN
            return position;
    position.valid = true;
    position.x = (clip[0] / w + 1) * 0.5f * static_cast<float>(viewport.width) +
                 static_cast<float>(viewport.x);
    position.y = (clip[1] / w + 1) * 0.5f * static_cast<float>(viewport.height) +
                 static_cast<float>(viewport.y);
    position.z = (clip[2] / w + 1) * 0.5f;
    return position;
}

int glyphRuns(RasterPosition& position, int character, PixelRun (&runs)[kMaxGlyphRuns])
{
    if (!position.valid || character < 1 || character >= kFontGlyphs)
        return 0;
    const int left = static_cast<int>(std::floor(position.x + kPixelEpsilon));
    // GLUT's bitmap font puts a glyph's baseline on the raster position's row.
    const int baseline = static_cast<int>(std::floor(position.y + kPixelEpsilon));
    int count = 0;
    for (int row = 0; row < kGlyphRows; ++row) {
        const std::uint16_t bits = font9x15[character][row];
        const int y = baseline + kGlyphRows - 1 - kGlyphDescent - row;
        for (int column = 0; column < kGlyphWidth;) {
            if ((bits & (0x8000u >> column)) == 0) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < kGlyphWidth && (bits & (0x8000u >> column)) != 0)
                ++column;
            runs[count++] = {left + start, left + column, y};
        }
    }
    position.x += kGlyphWidth;
    return count;
}
