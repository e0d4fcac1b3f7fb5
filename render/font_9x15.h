// SPDX-License-Identifier: MIT
// The 9 x 15 bitmap font, for the web build, whose GLUT has none. Each glyph is a
// cell 9 pixels wide and 15 high, its rows from the top down; the last three rows
// lie below the baseline. In a row, the leftmost pixel is the highest bit.
#pragma once

#include <cstdint>

constexpr int kFontGlyphs = 256;  // ISO 8859-1
constexpr int kGlyphWidth = 9;
constexpr int kGlyphRows = 15;
constexpr int kGlyphDescent = 3;

extern const std::uint16_t font9x15[kFontGlyphs][kGlyphRows];
