// SPDX-License-Identifier: MIT
#include "gl_api.h"

#include "gl_headers.h"

namespace gl {

// Each wrapper hands its arguments unchanged to the OpenGL or GLUT function of the same purpose;
// enum values such as gl::kDepthTest can be passed straight through because gl_headers.h asserts
// at compile time that they equal OpenGL's own constants.
void enable(std::uint32_t capability) { glEnable(capability); }
void clearColor(float red, float green, float blue, float alpha)
{
    glClearColor(red, green, blue, alpha);
}
void matrixMode(std::uint32_t mode) { glMatrixMode(mode); }
void loadIdentity() { glLoadIdentity(); }
void ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    glOrtho(left, right, bottom, top, zNear, zFar);
}
void rotatef(float degrees, float x, float y, float z) { glRotatef(degrees, x, y, z); }
void polygonMode(std::uint32_t face, std::uint32_t mode) { glPolygonMode(face, mode); }
void viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }
void clear(std::uint32_t mask) { glClear(mask); }
void color3f(float red, float green, float blue) { glColor3f(red, green, blue); }
void begin(std::uint32_t mode) { glBegin(mode); }
void vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
void end() { glEnd(); }
void rasterPos2i(int x, int y) { glRasterPos2i(x, y); }
void flush() { glFlush(); }

}  // namespace gl

namespace glut {

// glutInit takes argc by pointer because it may remove the toolkit's own command-line options from
// argc and argv.
void init(int* argc, char** argv) { glutInit(argc, argv); }
void initDisplayMode(unsigned mode) { glutInitDisplayMode(mode); }
void initWindowSize(int width, int height) { glutInitWindowSize(width, height); }
void initWindowPosition(int x, int y) { glutInitWindowPosition(x, y); }
// The returned number is GLUT's identifier for the new window.
int createWindow(const char* title) { return glutCreateWindow(title); }
void displayFunc(void (*handler)()) { glutDisplayFunc(handler); }
void reshapeFunc(void (*handler)(int, int)) { glutReshapeFunc(handler); }
void keyboardFunc(void (*handler)(unsigned char, int, int)) { glutKeyboardFunc(handler); }
void specialFunc(void (*handler)(int, int, int)) { glutSpecialFunc(handler); }
void idleFunc(void (*handler)()) { glutIdleFunc(handler); }
// Classic GLUT's main loop does not return; from here on only the registered handlers run.
void mainLoop() { glutMainLoop(); }
// This only marks the window for redrawing; the display handler runs on a later pass of the main
// loop, not inside this call.
void postRedisplay() { glutPostRedisplay(); }
void swapBuffers() { glutSwapBuffers(); }
// The glyph is drawn at the current raster position, which then advances by the glyph's width, so
// consecutive calls lay out a line of text.
void bitmapCharacter9By15(int character) { glutBitmapCharacter(GLUT_BITMAP_9_BY_15, character); }

}  // namespace glut
