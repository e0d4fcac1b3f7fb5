// SPDX-License-Identifier: MIT
// The web build's matrices and vertex arrays, checked on the desktop against
// OpenGL 1.1's own formulas for glOrtho and glRotatef.
#include "immediate_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A homogeneous point. w is carried so that the projection's bottom row is checked too; it is 1 in
// every case here.
struct Point {
    double x, y, z, w;
};

// The matrix (column by column) applied to a point.
Point apply(const Matrix4& m, Point p)
{
    // Element (row r, column c) of the column-major matrix sits at index 4 * c + r, so row r reads
    // m[r], m[4 + r], m[8 + r] and m[12 + r]. The translation is held in indices 12 to 15.
    auto row = [&](int r) {
        return m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r] * p.w;
    };
    return {row(0), row(1), row(2), row(3)};
}

void expectNear(const Point& seen, const Point& wanted, const char* what)
{
    // The slack covers rounding in the matrix's own arithmetic against the exact double values
    // expected here.
    constexpr double kTolerance = 1e-5;
    EXPECT_NEAR(seen.x, wanted.x, kTolerance) << what;
    EXPECT_NEAR(seen.y, wanted.y, kTolerance) << what;
    EXPECT_NEAR(seen.z, wanted.z, kTolerance) << what;
    EXPECT_NEAR(seen.w, wanted.w, kTolerance) << what;
}

// The tests use x as the vertex's number, so they can trace where each vertex lands in the frame's
// array. y and the red byte are set only where a case needs them.
Vertex at(float x, float y = 0, std::uint8_t red = 0) { return {x, y, 0, red, 0, 0, 0}; }

const Matrix4 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const Viewport kWindow{0, 0, 425, 600};

}  // namespace

TEST(GlMatrix, LoadIdentityLeavesNoTrace)
{
    Matrix4 matrix = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    loadIdentity(matrix);
    // The diagonal holds indices 0, 5, 10 and 15, the only ones with i % 5 == 0. Every other
    // starting value must come back as 0.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], i % 5 == 0 ? 1 : 0) << i;
}

TEST(GlMatrix, OrthoIsOpenGLsMatrixForTheBox)
{
    struct Case {
        double left, right, bottom, top, zNear, zFar;
    };
    const Case cases[] = {
        {-175, 300, -335, 335, -300, 300},  // the game's camera
        {-1, 1, -1, 1, -1, 1},
        {0, 425, 0, 600, 1, 10},
    };
    for (const Case& c : cases) {
        Matrix4 matrix;
        // multiplyOrtho multiplies onto the matrix already there, so starting from the identity
        // leaves the ortho matrix alone.
        loadIdentity(matrix);
        multiplyOrtho(matrix, c.left, c.right, c.bottom, c.top, c.zNear, c.zFar);
        // OpenGL 1.1, glOrtho, row by row.
        const double wanted[4][4] = {
            {2 / (c.right - c.left), 0, 0, -(c.right + c.left) / (c.right - c.left)},
            {0, 2 / (c.top - c.bottom), 0, -(c.top + c.bottom) / (c.top - c.bottom)},
            {0, 0, -2 / (c.zFar - c.zNear), -(c.zFar + c.zNear) / (c.zFar - c.zNear)},
            {0, 0, 0, 1},
        };
        // The matrix is stored column by column, so the row-by-row table is read at 4 * column +
        // row.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(matrix[4 * column + row], wanted[row][column], 1e-6)
                    << "row " << row << ", column " << column << " of the box from " << c.left;
        // The box's corners are the clip volume's, the near plane at z = -1.
        expectNear(apply(matrix, {c.left, c.bottom, -c.zNear, 1}), {-1, -1, -1, 1}, "near corner");
        // The box's z bounds are distances along -z. For the game's camera, zNear = -300 puts the
        // near corner at z = 300, and -2/600 * 300 - 0 = -1.
        expectNear(apply(matrix, {c.right, c.top, -c.zFar, 1}), {1, 1, 1, 1}, "far corner");
    }
}

TEST(GlMatrix, RotationTurnsCounterClockwiseAboutTheAxis)
{
    struct Case {
        const char* what;
        float degrees, x, y, z;
        Point from, to;
    };
    // Positive degrees turn counter-clockwise seen from the axis tip. With the tilt of 200 degrees
    // about x, y goes to (0, cos 200, sin 200), both negative.
    const Case cases[] = {
        {"x to y about z", 90, 0, 0, 1, {1, 0, 0, 1}, {0, 1, 0, 1}},
        {"y to z about x", 90, 1, 0, 0, {0, 1, 0, 1}, {0, 0, 1, 1}},
        {"z to x about y", 90, 0, 1, 0, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {"a long axis is a unit one", 90, 0, 0, 7, {1, 0, 0, 1}, {0, 1, 0, 1}},
        {"negative degrees turn back", -90, 0, 0, 1, {1, 0, 0, 1}, {0, -1, 0, 1}},
        {"the axis itself stays", 37, 1, 2, 3, {1, 2, 3, 1}, {1, 2, 3, 1}},
        {"a third of a turn about the diagonal cycles the axes",
         120,
         1,
         1,
         1,
         {1, 0, 0, 1},
         {0, 1, 0, 1}},
        {"the game's tilt",
         200,
         1,
         0,
         0,
         {0, 1, 0, 1},
         {0, std::cos(200 * M_PI / 180), std::sin(200 * M_PI / 180), 1}},
        {"no axis leaves the matrix", 90, 0, 0, 0, {1, 2, 3, 1}, {1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        Matrix4 matrix;
        loadIdentity(matrix);
        // An axis of any length acts as its unit axis, so (0, 0, 7) turns like (0, 0, 1). A zero
        // axis leaves the identity as it was.
        multiplyRotation(matrix, c.degrees, c.x, c.y, c.z);
        expectNear(apply(matrix, c.from), c.to, c.what);
    }
}

TEST(GlMatrix, EachCallAppliesBeforeTheMatricesBeforeIt)
{
    // Ortho, then a turn: a point is turned first, then projected, as in OpenGL.
    Matrix4 matrix;
    loadIdentity(matrix);
    multiplyOrtho(matrix, 0, 10, 0, 10, -1, 1);
    // The turn is multiplied on the right, so it acts on the point before the projection. (5, 0)
    // turns to (0, 5); then x = 0.2 * 0 - 1 = -1 and y = 0.2 * 5 - 1 = 0.
    multiplyRotation(matrix, 90, 0, 0, 1);
    expectNear(apply(matrix, {5, 0, 0, 1}), {-1, 0, 0, 1}, "turned to (0, 5), then projected");

    // multiply puts the left matrix last.
    Matrix4 move = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
    Matrix4 scale = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    Matrix4 product;
    // multiply(a, b, out) gives a × b, so b acts first. (1, 1, 1) moves to (4, 1, 1) and scales to
    // (8, 2, 2). The other order scales to (2, 2, 2), then moves to (5, 2, 2).
    multiply(scale, move, product);
    expectNear(apply(product, {1, 1, 1, 1}), {8, 2, 2, 1}, "moved, then scaled");
    multiply(move, scale, product);
    expectNear(apply(product, {1, 1, 1, 1}), {5, 2, 2, 1}, "scaled, then moved");
}

TEST(GlVertex, TheLayoutIsTheOneTheShaderReads)
{
    // The stride is three 4-byte floats of position followed by 4 bytes of colour.
    EXPECT_EQ(kVertexStride, 16u);
    EXPECT_EQ(kVertexPositionOffset, 0u);
    EXPECT_EQ(kVertexColourOffset, 12u);
    const Vertex vertex{1.5f, -2, 3, 10, 20, 30, 0};
    // Reading through byte offsets, not through the fields, checks the very offsets that describe
    // the vertex layout.
    float position[3];
    std::memcpy(position, reinterpret_cast<const unsigned char*>(&vertex) + kVertexPositionOffset,
                sizeof position);
    EXPECT_EQ(position[0], 1.5f);
    EXPECT_EQ(position[1], -2);
    EXPECT_EQ(position[2], 3);
    const unsigned char* colour =
        reinterpret_cast<const unsigned char*>(&vertex) + kVertexColourOffset;
    EXPECT_EQ(colour[0], 10);
    EXPECT_EQ(colour[1], 20);
    EXPECT_EQ(colour[2], 30);
}

TEST(GlVertex, AColourIsTheByteTheFramebufferWouldKeep)
{
    struct Case {
        float channel;
        int byte;
    };
    // Each channel is clamped to [0, 1], scaled by 255 and rounded to nearest. For example, 0.5
    // gives 127.5, which rounds to 128, and 0.998 gives 254.49, which rounds to 254. NaN gives 0.
    const Case cases[] = {{0, 0},     {1, 255},    {0.5f, 128}, {0.95f, 242}, {0.4f, 102},
                          {-0.5f, 0}, {1.5f, 255}, {NAN, 0},    {0.998f, 254}};
    for (const Case& c : cases)
        EXPECT_EQ(colourByte(c.channel), c.byte) << c.channel;
}

TEST(GlFan, APolygonIsATriangleFanFromItsFirstVertex)
{
    struct Case {
        int corners;
        std::vector<float> order;  // the x of each vertex drawn, which is its number
    };
    // n corners give n - 2 triangles, each made of vertex 0 and two neighbours. Two corners make
    // no triangle at all.
    const Case cases[] = {
        {2, {}},
        {3, {0, 1, 2}},
        {4, {0, 1, 2, 0, 2, 3}},
        {5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
    };
    for (const Case& c : cases) {
        auto frame = std::make_unique<FrameVertices>();
        std::vector<Vertex> polygon;
        for (int i = 0; i < c.corners; ++i)
            polygon.push_back(at(static_cast<float>(i)));
        // addPolygon still reports success for a degenerate polygon; it just adds nothing.
        EXPECT_TRUE(addPolygon(*frame, polygon.data(), c.corners, identity, kWindow));
        ASSERT_EQ(frame->vertexCount, static_cast<int>(c.order.size())) << c.corners;
        EXPECT_EQ(fanTriangles(c.corners) * 3, frame->vertexCount) << c.corners;
        for (int i = 0; i < frame->vertexCount; ++i)
            EXPECT_EQ(frame->vertices[i].x, c.order[static_cast<size_t>(i)]) << c.corners;
        // A polygon that adds no vertices opens no run.
        EXPECT_EQ(frame->runCount, c.order.empty() ? 0 : 1) << c.corners;
    }
}

TEST(GlFan, PolygonsShareARunUntilTheMatrixOrViewportChanges)
{
    auto frame = std::make_unique<FrameVertices>();
    const Vertex quad[4] = {at(0, 0, 7), at(1, 0, 7), at(1, 1, 7), at(0, 1, 7)};
    Matrix4 turned;
    loadIdentity(turned);
    multiplyRotation(turned, 2, 0, 1, 0);
    const Viewport scene{0, 0, 400, 600};

    struct Step {
        const Matrix4* matrix;
        Viewport viewport;
        int runs;  // after the step
    };
    // A new run opens whenever the matrix or the viewport differs from the last run's. The second
    // quad repeats both, so it joins the first run.
    const Step steps[] = {
        {&identity, scene, 1}, {&identity, scene, 1},   {&turned, scene, 2},
        {&turned, kWindow, 3}, {&identity, kWindow, 4}, {&identity, scene, 5},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(addPolygon(*frame, quad, 4, *step.matrix, step.viewport));
        ASSERT_EQ(frame->runCount, step.runs);
    }
    int first = 0;
    // The first run holds two quads of 6 vertices each. Every later step opened a run of its own.
    const int counts[] = {12, 6, 6, 6, 6};
    for (int i = 0; i < frame->runCount; ++i) {
        const DrawRun& run = frame->runs[i];
        EXPECT_EQ(run.first, first) << i;
        EXPECT_EQ(run.count, counts[i]) << i;
        first += run.count;
    }
    EXPECT_EQ(first, frame->vertexCount);
    // Each run keeps its own copy of the matrix and the viewport it was drawn with.
    EXPECT_EQ(frame->runs[1].matrix[0], turned[0]);
    EXPECT_EQ(frame->runs[2].viewport.width, 425);
    EXPECT_EQ(frame->vertices[0].red, 7);
}

TEST(GlFan, AFullFrameTakesNothingMoreAndSaysSo)
{
    auto frame = std::make_unique<FrameVertices>();
    const Vertex quad[4] = {at(0), at(1), at(1, 1), at(0, 1)};
    int added = 0;
    // Each quad takes 6 vertices, so this counts how many whole quads fit.
    while (addPolygon(*frame, quad, 4, identity, kWindow))
        ++added;
    EXPECT_EQ(added, kFrameVerticesMax / 6);
    const int full = frame->vertexCount;
    EXPECT_FALSE(addPolygon(*frame, quad, 4, identity, kWindow));
    // A polygon that does not fit is refused whole: no part of it is written.
    EXPECT_EQ(frame->vertexCount, full);

    // As many runs as there is room for, then no more.
    auto runs = std::make_unique<FrameVertices>();
    Matrix4 matrix;
    loadIdentity(matrix);
    for (int i = 0; i < kFrameRunsMax; ++i) {
        // Changing only the translation x is enough to make each matrix differ from the last
        // run's, so each polygon needs a run of its own.
        matrix[12] = static_cast<float>(i);
        ASSERT_TRUE(addPolygon(*runs, quad, 4, matrix, kWindow)) << i;
    }
    matrix[12] = -1;
    EXPECT_FALSE(addPolygon(*runs, quad, 4, matrix, kWindow));
    EXPECT_EQ(runs->runCount, kFrameRunsMax);
    // Once runs are full, only a polygon that extends the last run can still be added.
    EXPECT_TRUE(addPolygon(*runs, quad, 4, runs->runs[kFrameRunsMax - 1].matrix, kWindow))
        << "the last run still takes polygons of its own matrix";
}

TEST(GlVertexUpload, OnlyTheSpanThatDiffersIsSentAgain)
{
    // A frame of four triangles, then the same triangles with these vertices changed.
    constexpr int kTriangles = 4;
    struct Case {
        const char* what;
        std::vector<int> changed;
        VertexSpan span;
    };
    // The span runs from the first differing vertex to the last one, unchanged vertices between
    // them included. For example, {3, 4, 7} gives first 3 and count 7 - 3 + 1 = 5.
    const Case cases[] = {
        {"the same frame", {}, {0, 0}},     {"the first vertex", {0}, {0, 1}},
        {"the last vertex", {11}, {11, 1}}, {"a piece in the middle", {3, 4, 7}, {3, 5}},
        {"both ends", {0, 11}, {0, 12}},
    };
    auto addTriangles = [](FrameVertices& frame, const std::vector<int>& changed) {
        for (int t = 0; t < kTriangles; ++t) {
            Vertex triangle[3];
            for (int corner = 0; corner < 3; ++corner) {
                const int i = 3 * t + corner;
                triangle[corner] = at(static_cast<float>(i), 0, 100);
                // Only green is changed, so the comparison has to cover colour bytes as well as
                // positions.
                if (std::count(changed.begin(), changed.end(), i) > 0)
                    triangle[corner].green = 1;  // a colour alone differs as well
            }
            ASSERT_TRUE(addPolygon(frame, triangle, 3, identity, kWindow));
        }
    };
    for (const Case& c : cases) {
        auto frame = std::make_unique<FrameVertices>();
        addTriangles(*frame, {});
        const VertexSpan first = verticesToSend(*frame);
        EXPECT_EQ(first.first, 0) << "the first frame sends every vertex";
        EXPECT_EQ(first.count, 3 * kTriangles);
        // markSent empties the counts for the next frame but keeps the vertices, which the next
        // frame is compared against.
        markSent(*frame);
        EXPECT_EQ(frame->vertexCount, 0);
        EXPECT_EQ(frame->runCount, 0);

        addTriangles(*frame, c.changed);
        const VertexSpan span = verticesToSend(*frame);
        EXPECT_EQ(span.first, c.span.first) << c.what;
        EXPECT_EQ(span.count, c.span.count) << c.what;
        // After the comparison, the array holds the new frame: green is 1 exactly at the changed
        // vertices.
        for (int i = 0; i < 3 * kTriangles; ++i)
            EXPECT_EQ(frame->vertices[i].green, std::count(c.changed.begin(), c.changed.end(), i))
                << c.what << ": the array holds the new frame's vertex " << i;
        markSent(*frame);
        addTriangles(*frame, c.changed);
        EXPECT_EQ(verticesToSend(*frame).count, 0) << c.what << ": the same again sends nothing";
    }

    // A frame with more or fewer vertices than the last sent sends all of them,
    // even where they are the same.
    auto frame = std::make_unique<FrameVertices>();
    addTriangles(*frame, {});
    markSent(*frame);
    const Vertex triangle[3] = {at(0, 0, 100), at(1, 0, 100), at(2, 0, 100)};
    ASSERT_TRUE(addPolygon(*frame, triangle, 3, identity, kWindow));
    // The single triangle at the front matches the last frame's first three vertices. Because the
    // length differs, all 3 are sent anyway.
    const VertexSpan fewer = verticesToSend(*frame);
    EXPECT_EQ(fewer.first, 0);
    EXPECT_EQ(fewer.count, 3);
}
