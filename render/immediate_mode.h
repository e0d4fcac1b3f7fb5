// SPDX-License-Identifier: MIT
// OpenGL 1.1's matrix calls and its immediate mode, worked out on the CPU for the
// web build, which draws through WebGL: the matrices as glOrtho, glRotatef and
// glLoadIdentity make them, and the polygons of a frame gathered into one vertex
// array of triangles, split into runs that share a matrix and a viewport. Pure
// arithmetic, so the desktop tests check it.
#pragma once

#include "raster_text.h"

#include <cstddef>
#include <cstdint>

// What glLoadIdentity leaves.
void loadIdentity(Matrix4& matrix);
// product = left x right, the order in which OpenGL applies a call's matrix to the
// current one: the current one on the left.
void multiply(const Matrix4& left, const Matrix4& right, Matrix4& product);
// matrix = matrix x the glOrtho matrix of the box.
void multiplyOrtho(Matrix4& matrix, double left, double right, double bottom, double top,
                   double zNear, double zFar);
// matrix = matrix x the glRotatef matrix: degrees counter-clockwise about (x, y, z),
// which need not be of unit length.
void multiplyRotation(Matrix4& matrix, float degrees, float x, float y, float z);

// One vertex as WebGL reads it: the position as three floats, then the colour as
// three bytes and a pad, normalised by the shader's attribute setup.
struct Vertex {
    float x, y, z;
    std::uint8_t red, green, blue, pad;
};
constexpr std::size_t kVertexStride = sizeof(Vertex);
constexpr std::size_t kVertexPositionOffset = offsetof(Vertex, x);
constexpr std::size_t kVertexColourOffset = offsetof(Vertex, red);

// A colour channel as the framebuffer's 8 bits keep it: clamped, then rounded.
std::uint8_t colourByte(float channel);

// A run of triangles drawn with one matrix (projection x model-view) and viewport.
struct DrawRun {
    Matrix4 matrix;
    Viewport viewport;
    std::int32_t first, count;  // vertices
};

// Enough for a full well's 200 cubes of six quads, the frame, the preview and text.
constexpr int kFrameVerticesMax = 12288;
constexpr int kFrameRunsMax = 32;

// The frame's vertices, and what the last flush sent of the array before them:
// the array keeps those until they are written over, so a vertex is compared with
// the one it replaces as it is added, and a frame like the one before sends only
// the span that differs, most often the falling piece, or nothing.
struct FrameVertices {
    Vertex vertices[kFrameVerticesMax];
    DrawRun runs[kFrameRunsMax];
    int vertexCount = 0;
    int runCount = 0;
    int sentCount = 0;  // vertices the last flush sent
    int changedFirst = kFrameVerticesMax;
    int changedEnd = 0;  // one past the last vertex that differs from the one it replaced
};

// The number of triangles a fan of that many vertices makes.
constexpr int fanTriangles(int vertexCount) { return vertexCount < 3 ? 0 : vertexCount - 2; }

// A span of vertices; empty when count is 0.
struct VertexSpan {
    int first, count;
};
// What a flush of the frame sends: every vertex when there are not as many as the
// last flush sent, else the span from the first vertex that differs from what it
// sent to the last.
VertexSpan verticesToSend(const FrameVertices& frame);
// Empties the frame once its vertices are sent, which the array keeps to compare.
void markSent(FrameVertices& frame);

// Appends the convex polygon as a fan of triangles from its first vertex, drawn
// with the matrix and viewport: in the last run when that run has both, else in a
// new one. Returns false, adding nothing, when the frame has no room left for it;
// the caller then draws what is there, empties it and adds the polygon again.
// A polygon of fewer than three vertices draws nothing and is dropped.
bool addPolygon(FrameVertices& frame, const Vertex* polygon, int vertexCount, const Matrix4& matrix,
                const Viewport& viewport);
