// SPDX-License-Identifier: MIT
// Two builds' pictures of the same moment, compared pixel by pixel. Two OpenGL
// rasterisers may round a cube's edge a pixel apart: at most one pixel in a
// thousand may differ, and the text not at all.
#pragma once

#include "camera.h"
#include "x_session.h"

// The pixels that differ between two captures of the same size.
int differingPixels(const Screenshot& a, const Screenshot& b);

// The pixels that differ over both text lines, with a pixel's margin around the
// glyphs that either picture shows; -1 when neither shows any text.
int differingTextPixels(const Screenshot& a, const Screenshot& b, const View& view);

// How many pixels of a capture may differ: one in a thousand.
int allowedDifferingPixels(const Screenshot& shot);
