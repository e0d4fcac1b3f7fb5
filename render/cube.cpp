// SPDX-License-Identifier: MIT
#include "cube.h"

#include "gl_api.h"

#include <initializer_list>

// Pure primaries and their pairs at full strength; setShade darkens them per face.
const Rgb palette[kPaletteSize] = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 0}, {1, 0, 1},
};

namespace {

// Faces of constant z are drawn at full strength, those of constant x at half, and those of
// constant y at three quarters, so neighbouring faces stay apart without lighting.
constexpr float kFaceShadeZ = 1.0f;
constexpr float kFaceShadeX = 0.5f;
constexpr float kFaceShadeY = 0.75f;

void setShade(const Rgb& rgb, float factor)
{
    gl::color3f(factor * rgb.red, factor * rgb.green, factor * rgb.blue);
}

struct Corner {
    float x, y, z;
};

// A single polygon of four corners, given in order around its edge.
void drawQuad(Corner a, Corner b, Corner c, Corner d)
{
    gl::begin(gl::kPolygon);
    for (const Corner& corner : {a, b, c, d})
        gl::vertex3f(corner.x, corner.y, corner.z);
    gl::end();
}

}  // namespace

// (x, y, z) is one corner. The cube extends by +size in x and y but by -size in z: at the origin
// with size 30, it spans z from 0 to -30. brightness scales every face factor.
void drawCube(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t size, const Rgb& rgb,
              float brightness)
{
    // The sums are made in int first and then converted to float.
    const auto x1 = static_cast<float>(x), x2 = static_cast<float>(x + size);
    const auto y1 = static_cast<float>(y), y2 = static_cast<float>(y + size);
    const auto z1 = static_cast<float>(z), z2 = static_cast<float>(z - size);

    setShade(rgb, brightness * kFaceShadeZ);
    drawQuad({x1, y1, z1}, {x1, y2, z1}, {x2, y2, z1}, {x2, y1, z1});
    drawQuad({x1, y1, z2}, {x1, y2, z2}, {x2, y2, z2}, {x2, y1, z2});
    setShade(rgb, brightness * kFaceShadeX);
    drawQuad({x1, y1, z1}, {x1, y2, z1}, {x1, y2, z2}, {x1, y1, z2});
    drawQuad({x2, y1, z1}, {x2, y2, z1}, {x2, y2, z2}, {x2, y1, z2});
    setShade(rgb, brightness * kFaceShadeY);
    drawQuad({x1, y2, z1}, {x2, y2, z1}, {x2, y2, z2}, {x1, y2, z2});
    drawQuad({x1, y1, z1}, {x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2});
}
