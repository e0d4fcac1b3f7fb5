// SPDX-License-Identifier: MIT
// The drawing calls of gl_api.h in the browser, through Emscripten's emulation of
// immediate-mode OpenGL, with what it lacks made here: polygons go as triangle
// fans (every polygon the game draws is a convex quad, which a fan draws alike),
// and the raster position and the 9 x 15 bitmap text, worked out in
// raster_text.cpp, are drawn as quads one pixel high.
#include "gl_api.h"
#include "gl_headers.h"
#include "raster_text.h"

namespace {

// The emulation cannot tell these back, and the raster position needs them.
float currentColour[3] = {1, 1, 1};
std::uint32_t currentMatrixMode = GL_MODELVIEW;

RasterPosition raster;
float rasterColour[3] = {1, 1, 1};  // the current colour when the position was set

// A pixel edge in window coordinates, as a coordinate of a window-sized viewport.
float toDevice(int pixel, int windowSize)
{
    return 2.0f * static_cast<float>(pixel) / static_cast<float>(windowSize) - 1.0f;
}

// Bitmap fragments cover whole pixels anywhere in the window, the viewport does not
// clip them, and they take the raster position's depth and colour; so the runs are
// drawn through a viewport over the whole window with both matrices set aside.
void drawRuns(const PixelRun* runs, int count, float depth)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const float z = 2 * depth - 1;
    glColor3f(rasterColour[0], rasterColour[1], rasterColour[2]);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < count; ++i) {
        const float left = toDevice(runs[i].left, width);
        const float right = toDevice(runs[i].right, width);
        const float bottom = toDevice(runs[i].y, height);
        const float top = toDevice(runs[i].y + 1, height);
        glVertex3f(left, bottom, z);
        glVertex3f(right, bottom, z);
        glVertex3f(right, top, z);
        glVertex3f(left, bottom, z);
        glVertex3f(right, top, z);
        glVertex3f(left, top, z);
    }
    glEnd();

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(currentMatrixMode);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glColor3f(currentColour[0], currentColour[1], currentColour[2]);
}

}  // namespace

namespace gl {

void enable(std::uint32_t capability) { glEnable(capability); }
void clearColor(float red, float green, float blue, float alpha)
{
    glClearColor(red, green, blue, alpha);
}
void matrixMode(std::uint32_t mode)
{
    currentMatrixMode = mode;
    glMatrixMode(mode);
}
void loadIdentity() { glLoadIdentity(); }
void ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    glOrtho(left, right, bottom, top, zNear, zFar);
}
void rotatef(float degrees, float x, float y, float z) { glRotatef(degrees, x, y, z); }
void polygonMode(std::uint32_t face, std::uint32_t mode) { glPolygonMode(face, mode); }
void viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }
void clear(std::uint32_t mask) { glClear(mask); }
void color3f(float red, float green, float blue)
{
    currentColour[0] = red;
    currentColour[1] = green;
    currentColour[2] = blue;
    glColor3f(red, green, blue);
}
void begin(std::uint32_t mode) { glBegin(mode == kPolygon ? GL_TRIANGLE_FAN : mode); }
void vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
void end() { glEnd(); }
void rasterPos2i(int x, int y)
{
    Matrix4 projection;
    Matrix4 modelView;
    GLint viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetIntegerv(GL_VIEWPORT, viewport);
    raster = projectRasterPosition(projection, modelView,
                                   {viewport[0], viewport[1], viewport[2], viewport[3]},
                                   static_cast<float>(x), static_cast<float>(y), 0);
    for (int channel = 0; channel < 3; ++channel)
        rasterColour[channel] = currentColour[channel];
}
void flush() { glFlush(); }

}  // namespace gl

namespace glut {

void bitmapCharacter9By15(int character)
{
    PixelRun runs[kMaxGlyphRuns];
    const float depth = raster.z;
    const int count = glyphRuns(raster, character, runs);
    if (count > 0)
        drawRuns(runs, count, depth);
}

}  // namespace glut
