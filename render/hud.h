// SPDX-License-Identifier: MIT
// The score and lines text beside the well, in GLUT's 9 x 15 bitmap font. Its
// raster positions are scene points, so the text turns with the view.
#pragma once

#include <cstdint>

// Room for any 32-bit value: a sign, ten digits and the terminating NUL.
constexpr int kDecimalTextSize = 12;

// Writes value in base 10, with a leading '-' when negative, into text.
void formatDecimal(std::int32_t value, char (&text)[kDecimalTextSize]);

// Draws text at the current raster position, glyph after glyph.
void drawText(const char* text);

// "Score: " and "Lines: " with their values, in white.
void drawHud();
