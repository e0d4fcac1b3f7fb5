// SPDX-License-Identifier: MIT
#include "immediate_mode.h"

#include <cmath>
#include <cstring>

namespace {

// This converts glRotatef's degrees into the radians that std::cos and std::sin take.
constexpr double kPi = 3.14159265358979323846;

// Runs merge only when this finds all 16 entries equal; since a NaN entry never compares equal, a
// matrix holding NaN always starts a new run.
bool sameMatrix(const Matrix4& a, const Matrix4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The same bytes, as WebGL's buffer holds them: compared as two words, since a
// frame compares every vertex it adds.
bool sameVertex(const Vertex& a, const Vertex& b)
{
    // Position floats take 12 bytes and the colour bytes 4, so a vertex is 16 bytes. Comparing
    // bytes rather than floats means a NaN position matches itself, and -0 differs from 0, exactly
    // as the uploaded buffer would see them.
    static_assert(sizeof(Vertex) == 2 * sizeof(std::uint64_t), "a vertex is two words");
    std::uint64_t aWords[2];
    std::uint64_t bWords[2];
    std::memcpy(aWords, &a, sizeof aWords);
    std::memcpy(bWords, &b, sizeof bWords);
    return aWords[0] == bWords[0] && aWords[1] == bWords[1];
}

bool sameViewport(const Viewport& a, const Viewport& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Vertices are added in order, so the last one that differs ends the span.
void addVertex(FrameVertices& frame, const Vertex& vertex)
{
    // addPolygon has already checked for room. The slot still holds whatever the last flush sent
    // at this index, because markSent resets only the counts.
    const int at = frame.vertexCount++;
    Vertex& slot = frame.vertices[at];
    if (sameVertex(slot, vertex))
        return;
    slot = vertex;
    if (at < frame.changedFirst)
        frame.changedFirst = at;
    // Indices only grow within a frame, so this always ends up one past the last changed vertex.
    frame.changedEnd = at + 1;
}

void multiplyInPlace(Matrix4& matrix, const Matrix4& right)
{
    // The product goes into a temporary because multiply reads matrix while writing its result.
    Matrix4 product;
    multiply(matrix, right, product);
    std::memcpy(matrix, product, sizeof(Matrix4));
}

}  // namespace

void loadIdentity(Matrix4& matrix)
{
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix stored column by column.
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void multiply(const Matrix4& left, const Matrix4& right, Matrix4& product)
{
    // Entry (row, column) is stored at 4 * column + row, and the sum runs over k of left(row, k)
    // times right(k, column).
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
    // For example, left -100 and right 100 give ortho[0] = 0.01 and ortho[12] = 0, mapping x from
    // -100..100 onto -1..1.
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
    // Negative values and NaN both fail this test and give 0.
    if (!(channel > 0))  // also NaN
        return 0;
    if (channel >= 1)
        return 255;
    // For example, 0.5 gives 127.5, which lround rounds to 128.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

VertexSpan verticesToSend(const FrameVertices& frame)
{
    // A count different from the last flush, for example 96 vertices after 120, sends the whole
    // array from index 0.
    if (frame.vertexCount != frame.sentCount)
        return {0, frame.vertexCount};
    // A changedEnd of 0 means every vertex matched what was already sent, so nothing is uploaded,
    // though the runs are still drawn.
    if (frame.changedEnd == 0)
        return {0, 0};
    return {frame.changedFirst, frame.changedEnd - frame.changedFirst};
}

void markSent(FrameVertices& frame)
{
    frame.sentCount = frame.vertexCount;
    frame.vertexCount = 0;
    frame.runCount = 0;
    // This resets changedFirst above any valid index, so the first changed vertex of the next
    // frame always lowers it.
    frame.changedFirst = kFrameVerticesMax;
    frame.changedEnd = 0;
}

bool addPolygon(FrameVertices& frame, const Vertex* polygon, int vertexCount, const Matrix4& matrix,
                const Viewport& viewport)
{
    // A quad gives 2 triangles, which is 6 vertices.
    const int triangles = fanTriangles(vertexCount);
    if (triangles == 0)
        return true;
    DrawRun* run = frame.runCount > 0 ? &frame.runs[frame.runCount - 1] : nullptr;
    const bool newRun = run == nullptr || !sameMatrix(run->matrix, matrix) ||
                        !sameViewport(run->viewport, viewport);
    // Room for the vertices and, when needed, for a new run is checked before anything is written,
    // so a false result leaves the frame unchanged.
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
    // Each triangle shares the first vertex: a quad 0 1 2 3 becomes (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i <= triangles; ++i) {
        addVertex(frame, polygon[0]);
        addVertex(frame, polygon[i]);
        addVertex(frame, polygon[i + 1]);
    }
    run->count += 3 * triangles;
    return true;
}
