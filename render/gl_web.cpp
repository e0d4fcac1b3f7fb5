// SPDX-License-Identifier: MIT
// The drawing calls of gl_api.h in the browser, over WebGL. The matrices are kept
// here as OpenGL 1.1 keeps them, and the polygons of a frame are gathered into one
// vertex array (immediate_mode.cpp), which goes to WebGL in one upload of what
// changed and one draw call for each change of matrix or viewport when the frame
// is flushed. The raster position and the 9 x 15 bitmap text are worked out in
// raster_text.cpp and drawn as quads one pixel high, through the same vertex array.
#include "gl_api.h"
#include "immediate_mode.h"
#include "raster_text.h"
#include "web_calls.h"

#include <cstddef>
#include <cstring>

static_assert(kVertexStride == 16 && kVertexPositionOffset == 0 && kVertexColourOffset == 12,
              "web_calls.js reads vertices with this layout");
static_assert(sizeof(DrawRun) == 88 && offsetof(DrawRun, viewport) == 64 &&
                  offsetof(DrawRun, first) == 80 && offsetof(DrawRun, count) == 84,
              "web_calls.js reads runs with this layout");

namespace {

Matrix4 projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
Matrix4 modelView = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
Matrix4* currentMatrix = &modelView;
Matrix4 combined = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
bool combinedStale = false;
const Matrix4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
Viewport currentViewport{0, 0, 0, 0};

std::uint8_t currentColour[3] = {255, 255, 255};

// The polygon between begin and end; the game's have four vertices.
constexpr int kPolygonVerticesMax = 64;
Vertex polygon[kPolygonVerticesMax];
int polygonCount = 0;

FrameVertices frame;

RasterPosition raster;
std::uint8_t rasterColour[3] = {255, 255, 255};  // the current colour when the position was set

void drawGathered()
{
    // A frame with no vertices has no runs either: addPolygon makes a run only
    // with its first triangle.
    if (frame.vertexCount == 0)
        return;
    const VertexSpan changed = verticesToSend(frame);
    webDraw(frame.vertices, frame.vertexCount, changed.first, changed.count, frame.runs,
            frame.runCount);
    markSent(frame);
}

void gather(const Vertex* vertices, int count, const Matrix4& matrix, const Viewport& viewport)
{
    if (addPolygon(frame, vertices, count, matrix, viewport))
        return;
    drawGathered();
    addPolygon(frame, vertices, count, matrix, viewport);
}

const Matrix4& sceneMatrix()
{
    if (combinedStale) {
        multiply(projection, modelView, combined);
        combinedStale = false;
    }
    return combined;
}

// A pixel edge in window coordinates, as a coordinate of a window-sized viewport.
float toDevice(int pixel, int windowSize)
{
    return 2.0f * static_cast<float>(pixel) / static_cast<float>(windowSize) - 1.0f;
}

// Bitmap fragments cover whole pixels anywhere in the window, the viewport does not
// clip them, and they take the raster position's depth and colour; so the runs are
// drawn through a viewport over the whole window with no matrix.
void gatherRuns(const PixelRun* runs, int count, float depth)
{
    const int width = webCanvasWidth();
    const int height = webCanvasHeight();
    const Viewport window{0, 0, width, height};
    const float z = 2 * depth - 1;
    for (int i = 0; i < count; ++i) {
        const float left = toDevice(runs[i].left, width);
        const float right = toDevice(runs[i].right, width);
        const float bottom = toDevice(runs[i].y, height);
        const float top = toDevice(runs[i].y + 1, height);
        const Vertex quad[4] = {
            {left, bottom, z, rasterColour[0], rasterColour[1], rasterColour[2], 0},
            {right, bottom, z, rasterColour[0], rasterColour[1], rasterColour[2], 0},
            {right, top, z, rasterColour[0], rasterColour[1], rasterColour[2], 0},
            {left, top, z, rasterColour[0], rasterColour[1], rasterColour[2], 0},
        };
        gather(quad, 4, kIdentity, window);
    }
}

}  // namespace

namespace gl {

void enable(std::uint32_t capability) { webEnable(capability); }
void clearColor(float red, float green, float blue, float alpha)
{
    webClearColor(red, green, blue, alpha);
}
void matrixMode(std::uint32_t mode)
{
    currentMatrix = mode == kProjection ? &projection : &modelView;
}
void loadIdentity()
{
    ::loadIdentity(*currentMatrix);
    combinedStale = true;
}
void ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    multiplyOrtho(*currentMatrix, left, right, bottom, top, zNear, zFar);
    combinedStale = true;
}
void rotatef(float degrees, float x, float y, float z)
{
    multiplyRotation(*currentMatrix, degrees, x, y, z);
    combinedStale = true;
}
// Filled front faces are what WebGL draws anyway.
void polygonMode(std::uint32_t, std::uint32_t) {}
void viewport(int x, int y, int width, int height) { currentViewport = {x, y, width, height}; }
void clear(std::uint32_t mask)
{
    drawGathered();
    webClear(mask);
}
void color3f(float red, float green, float blue)
{
    currentColour[0] = colourByte(red);
    currentColour[1] = colourByte(green);
    currentColour[2] = colourByte(blue);
}
// Every primitive the game draws is a convex polygon, which a fan draws alike.
void begin(std::uint32_t) { polygonCount = 0; }
void vertex3f(float x, float y, float z)
{
    if (polygonCount < kPolygonVerticesMax)
        polygon[polygonCount++] = {x, y, z, currentColour[0], currentColour[1], currentColour[2],
                                   0};
}
void end()
{
    gather(polygon, polygonCount, sceneMatrix(), currentViewport);
    polygonCount = 0;
}
void rasterPos2i(int x, int y)
{
    raster = projectRasterPosition(projection, modelView, currentViewport, static_cast<float>(x),
                                   static_cast<float>(y), 0);
    std::memcpy(rasterColour, currentColour, sizeof rasterColour);
}
void flush() { drawGathered(); }

}  // namespace gl

namespace glut {

void bitmapCharacter9By15(int character)
{
    PixelRun runs[kMaxGlyphRuns];
    const float depth = raster.z;
    const int count = glyphRuns(raster, character, runs);
    gatherRuns(runs, count, depth);
}

}  // namespace glut
