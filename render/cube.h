// SPDX-License-Identifier: MIT
// The palette and the shaded cube every block is drawn as. Scene units are game
// units (30 to a cell); a smaller z lies nearer the viewer. There is no lighting:
// the cube's faces take three fixed shades of its colour instead.
#pragma once

#include <cstdint>

struct Rgb {
    float red, green, blue;
};

constexpr int kPaletteSize = 6;
extern const Rgb palette[kPaletteSize];  // red, green, blue, cyan, yellow, magenta

constexpr std::int32_t kBlockSize = 28;  // cells are 30 apart: a 2-unit gap between blocks
constexpr float kSettledBrightness = 0.75f;
constexpr float kFallingBrightness = 1.0f;

// A cube from (x, y, z) to (x + size, y + size, z - size): its faces of constant z
// at full shade, of constant x at half, of constant y at three quarters.
void drawCube(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t size, const Rgb& rgb,
              float brightness);
