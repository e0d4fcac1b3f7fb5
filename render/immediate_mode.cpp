// SPDX-License-Identifier: MIT
#include "immediate_mode.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool sameMatrix(const Matrix4& a, const Matrix4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool sameVertex(const Vertex& a, const Vertex& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.red == b.red && a.green == b.green &&
           a.blue == b.blue;
}

bool sameViewport(const Viewport& a, const Viewport& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void multiplyInPlace(Matrix4& matrix, const Matrix4& right)
{
    Matrix4 product;
    multiply(matrix, right, product);
    std::memcpy(matrix, product, sizeof(Matrix4));
}

}  // namespace

void loadIdentity(Matrix4& matrix)
{
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void multiply(const Matrix4& left, const Matrix4& right, Matrix4& product)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += left[4 * k + row] * right[4 * column + k];
            product[4 * column + row] = sum;
        }
}

void multiplyOrtho(Matrix4& matrix, double left, double right, double bottom, double top,
                   double zNear, double zFar)
{
    Matrix4 ortho;
    loadIdentity(ortho);
    ortho[0] = static_cast<float>(2 / (right - left));
    ortho[5] = static_cast<float>(2 / (top - bottom));
    ortho[10] = static_cast<float>(-2 / (zFar - zNear));
    ortho[12] = static_cast<float>(-(right + left) / (right - left));
    ortho[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    ortho[14] = static_cast<float>(-(zFar + zNear) / (zFar - zNear));
    multiplyInPlace(matrix, ortho);
}

void multiplyRotation(Matrix4& matrix, float degrees, float x, float y, float z)
{
    const double length = std::sqrt(double{x} * x + double{y} * y + double{z} * z);
    if (length == 0)
        return;  // no axis: OpenGL leaves the matrix as it is
    const double ux = x / length;
    const double uy = y / length;
    const double uz = z / length;
    const double radians = degrees * kPi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1 - c;
    // Row by row as OpenGL writes it; stored column by column.
    const double rows[3][3] = {
        {ux * ux * t + c, ux * uy * t - uz * s, ux * uz * t + uy * s},
        {uy * ux * t + uz * s, uy * uy * t + c, uy * uz * t - ux * s},
        {ux * uz * t - uy * s, uy * uz * t + ux * s, uz * uz * t + c},
    };
    Matrix4 rotation;
    loadIdentity(rotation);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rotation[4 * column + row] = static_cast<float>(rows[row][column]);
    multiplyInPlace(matrix, rotation);
}

std::uint8_t colourByte(float channel)
{
    if (!(channel > 0))  // also NaN
        return 0;
    if (channel >= 1)
        return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

VertexSpan changedVertices(const Vertex* before, const Vertex* after, int vertexCount)
{
    auto same = [&](int i) { return sameVertex(before[i], after[i]); };
    int first = 0;
    while (first < vertexCount && same(first))
        ++first;
    if (first == vertexCount)
        return {0, 0};
    int last = vertexCount - 1;
    while (same(last))
        --last;
    return {first, last - first + 1};
}

bool addPolygon(FrameVertices& frame, const Vertex* polygon, int vertexCount, const Matrix4& matrix,
                const Viewport& viewport)
{
    const int triangles = fanTriangles(vertexCount);
    if (triangles == 0)
        return true;
    DrawRun* run = frame.runCount > 0 ? &frame.runs[frame.runCount - 1] : nullptr;
    const bool newRun = run == nullptr || !sameMatrix(run->matrix, matrix) ||
                        !sameViewport(run->viewport, viewport);
    if (frame.vertexCount + 3 * triangles > kFrameVerticesMax ||
        (newRun && frame.runCount == kFrameRunsMax))
        return false;
    if (newRun) {
        run = &frame.runs[frame.runCount++];
        std::memcpy(run->matrix, matrix, sizeof(Matrix4));
        run->viewport = viewport;
        run->first = frame.vertexCount;
        run->count = 0;
    }
    for (int i = 1; i <= triangles; ++i) {
        frame.vertices[frame.vertexCount++] = polygon[0];
        frame.vertices[frame.vertexCount++] = polygon[i];
        frame.vertices[frame.vertexCount++] = polygon[i + 1];
    }
    run->count += 3 * triangles;
    return true;
}
