// SPDX-License-Identifier: MIT
// What a line of text looks like in the toolkit's 9 x 15 bitmap font, drawn by the
// test itself in a window of its own on the same X server. The game's text is then
// read by comparing pixels, with no picture of the game kept anywhere.
#pragma once

#include <set>
#include <string>
#include <utility>

using PixelOffsets = std::set<std::pair<int, int>>;  // (right, down) from the raster position

PixelOffsets referenceText(const std::string& displayName, const std::string& text);
