// SPDX-License-Identifier: MIT
// The web build's raster position and bitmap text, checked on the desktop.
#include "font_9x15.h"
#include "raster_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

const Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const Viewport kViewport{10, 20, 400, 600};

// The pixels that the runs of one glyph cover.
std::set<std::pair<int, int>> pixelsOf(const PixelRun* runs, int count)
{
    std::set<std::pair<int, int>> pixels;
    for (int i = 0; i < count; ++i)
        for (int x = runs[i].left; x < runs[i].right; ++x)
            pixels.insert({x, runs[i].y});
    return pixels;
}

}  // namespace

TEST(RasterPosition, APointInsideTheClipVolumeMapsThroughTheViewport)
{
    struct Case {
        float x, y, z;
        float windowX, windowY, depth;
    };
    const Case cases[] = {
        {0, 0, 0, 210, 320, 0.5f},  // the middle
        {-1, -1, -1, 10, 20, 0},    // the lower-left corner, nearest
        {1, 1, 1, 410, 620, 1},     // the upper-right corner, farthest: still inside
        {0.5f, -0.5f, 0, 310, 170, 0.5f},
    };
    for (const Case& c : cases) {
        const RasterPosition position =
            projectRasterPosition(kIdentity, kIdentity, kViewport, c.x, c.y, c.z);
        EXPECT_TRUE(position.valid) << c.x << "," << c.y << "," << c.z;
        EXPECT_FLOAT_EQ(position.x, c.windowX) << c.x;
        EXPECT_FLOAT_EQ(position.y, c.windowY) << c.y;
        EXPECT_FLOAT_EQ(position.z, c.depth) << c.z;
    }
}

TEST(RasterPosition, APointOutsideTheClipVolumeIsInvalid)
{
    const float outside[][3] = {{1.01f, 0, 0}, {0, -1.01f, 0}, {0, 0, 1.5f}, {NAN, 0, 0}};
    for (const auto& point : outside)
        EXPECT_FALSE(
            projectRasterPosition(kIdentity, kIdentity, kViewport, point[0], point[1], point[2])
                .valid)
            << point[0] << "," << point[1] << "," << point[2];
}

TEST(RasterPosition, BothMatricesApplyModelViewFirstAndTheDivisionByW)
{
    // Model-view moves x by 0.5; projection halves everything through w = 2.
    Matrix4 modelView = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};
    Matrix4 projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2};
    const RasterPosition position =
        projectRasterPosition(projection, modelView, kViewport, 1, 0, 0);
    ASSERT_TRUE(position.valid);
    EXPECT_FLOAT_EQ(position.x, 10 + (1.5f / 2 + 1) * 200);

    // Taken the other way round, the move would not be halved.
    std::swap(modelView, projection);
    EXPECT_FLOAT_EQ(projectRasterPosition(projection, modelView, kViewport, 1, 0, 0).x, 410);
}

TEST(BitmapText, AGlyphStandsOnTheBaselineOfTheRasterPositionAndAdvancesNinePixels)
{
    RasterPosition position{true, 100.25f, 50.75f, 0.5f};
    PixelRun runs[kMaxGlyphRuns];
    const auto pixels = pixelsOf(runs, glyphRuns(position, 'A', runs));

    // The font's 'A': its feet on the baseline at the sixth columns apart, its apex
    // ten rows up; nothing below the baseline.
    EXPECT_TRUE(pixels.count({101, 50}) == 1 && pixels.count({107, 50}) == 1);
    EXPECT_EQ(pixels.count({104, 59}), 1u);
    for (const auto& [x, y] : pixels) {
        EXPECT_GE(y, 50);
        EXPECT_LT(y, 62);
        EXPECT_GE(x, 100);
        EXPECT_LT(x, 109);
    }
    EXPECT_FLOAT_EQ(position.x, 109.25f);
    EXPECT_FLOAT_EQ(position.y, 50.75f);

    // A descender reaches three rows below it.
    int lowest = 1000;
    for (const auto& pixel : pixelsOf(runs, glyphRuns(position, 'g', runs)))
        lowest = std::min(lowest, pixel.second);
    EXPECT_EQ(lowest, 47);
}

TEST(BitmapText, APositionARoundingErrorShortOfAPixelEdgeLandsOnIt)
{
    struct Case {
        float x, y;
        int left, baseline;
    };
    const Case cases[] = {{20.0f, 30.0f, 20, 30},
                          {19.99996f, 29.99996f, 20, 30},
                          {19.9f, 29.9f, 19, 29},
                          {-0.5f, -0.5f, -1, -1}};
    for (const Case& c : cases) {
        RasterPosition position{true, c.x, c.y, 0};
        PixelRun runs[kMaxGlyphRuns];
        const auto pixels = pixelsOf(runs, glyphRuns(position, '_', runs));
        ASSERT_FALSE(pixels.empty());
        // '_' is one run just under the baseline, from the glyph's left edge.
        EXPECT_EQ(pixels.begin()->first, c.left) << c.x;
        EXPECT_EQ(pixels.begin()->second, c.baseline - 1) << c.y;
    }
}

TEST(BitmapText, NothingIsDrawnNorAdvancedAtAnInvalidPositionOrForAMissingCharacter)
{
    PixelRun runs[kMaxGlyphRuns];
    RasterPosition invalid{false, 10, 10, 0};
    EXPECT_EQ(glyphRuns(invalid, 'A', runs), 0);
    EXPECT_FLOAT_EQ(invalid.x, 10);

    for (int character : {0, 256, -1}) {
        RasterPosition position{true, 10, 10, 0};
        EXPECT_EQ(glyphRuns(position, character, runs), 0) << character;
        EXPECT_FLOAT_EQ(position.x, 10) << character;
    }

    // A blank advances all the same.
    RasterPosition position{true, 10, 10, 0};
    EXPECT_EQ(glyphRuns(position, ' ', runs), 0);
    EXPECT_FLOAT_EQ(position.x, 19);
}

TEST(BitmapText, RunsJoinNeighbouringPixelsOfARow)
{
    RasterPosition position{true, 0, 0, 0};
    PixelRun runs[kMaxGlyphRuns];
    const int count = glyphRuns(position, '-', runs);
    ASSERT_EQ(count, 1);
    EXPECT_GT(runs[0].right - runs[0].left, 4);
}

TEST(BitmapFont, EveryPrintableGlyphHasPixelsAndNoneBeyondTheNinthColumn)
{
    for (int character = 0; character < kFontGlyphs; ++character) {
        int set = 0;
        for (std::uint16_t row : font9x15[character]) {
            EXPECT_EQ(row & 0x7F, 0) << character;
            set += row != 0;
        }
        const bool printable = (character > ' ' && character < 127) || character > 160;
        if (printable) {
            EXPECT_GT(set, 0) << character;
        }
    }
}
