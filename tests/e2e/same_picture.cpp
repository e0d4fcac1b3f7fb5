// SPDX-License-Identifier: MIT
#include "same_picture.h"

#include <algorithm>
#include <cmath>

namespace {

bool same(Pixel a, Pixel b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace

int differingPixels(const Screenshot& a, const Screenshot& b)
{
    int differing = 0;
    // Only indices both captures hold are compared, so pixels past the shorter one are not
    // counted.
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        differing += !same(a.pixels[i], b.pixels[i]);
    return differing;
}

int differingTextPixels(const Screenshot& a, const Screenshot& b, const View& view)
{
    int differing = 0;
    for (int line : {210, 260}) {
        const WindowPoint origin = project(view, 180, line, 0);
        // The glyphs of both captures are merged, so text shown in only one of them still marks
        // the region to compare.
        auto glyphs = textAt(a, view, 180, line).whitePixels;
        glyphs.merge(textAt(b, view, 180, line).whitePixels);
        // A line with no glyph in either picture makes the whole result -1, even when the line
        // before it was counted.
        if (glyphs.empty())
            return -1;
        int left = 1000, right = -1000, top = 1000, bottom = -1000;
        for (const auto& [dx, dy] : glyphs) {
            left = std::min(left, dx), right = std::max(right, dx);
            top = std::min(top, dy), bottom = std::max(bottom, dy);
        }
        const int ox = static_cast<int>(std::lround(origin.x)),
                  oy = static_cast<int>(std::lround(origin.y));
        // The glyph box is widened by one pixel on each side, and a pixel outside either capture
        // counts as differing; glyph offsets 0..8 by -10..4 at origin (100, 50) cover x 99..109, y
        // 39..55.
        for (int y = oy + top - 1; y <= oy + bottom + 1; ++y)
            for (int x = ox + left - 1; x <= ox + right + 1; ++x)
                differing +=
                    !a.contains(x, y) || !b.contains(x, y) || !same(a.at(x, y), b.at(x, y));
    }
    return differing;
}

// Integer division: 800 x 600 allows 480, and a capture under 1000 pixels allows none.
int allowedDifferingPixels(const Screenshot& shot) { return shot.width * shot.height / 1000; }
