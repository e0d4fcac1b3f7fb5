// SPDX-License-Identifier: MIT
// Every OpenGL and GLUT call the program makes, in one place. The program links
// the forwarding to the real libraries (gl_api.cpp); the drawing tests link a
// recorder instead and check the calls without a display. The constants carry
// OpenGL's and GLUT's own values, which the forwarding file checks at compile time.
#pragma once

#include <cstdint>

namespace gl {

enum : std::uint32_t {
    kDepthBufferBit = 0x0100,
    kColorBufferBit = 0x4000,
    kPolygon = 0x0009,
    kFront = 0x0404,
    kDepthTest = 0x0B71,
    kModelView = 0x1700,
    kProjection = 0x1701,
    kFill = 0x1B02,
};

void enable(std::uint32_t capability);
void clearColor(float red, float green, float blue, float alpha);
void matrixMode(std::uint32_t mode);
void loadIdentity();
void ortho(double left, double right, double bottom, double top, double zNear, double zFar);
void rotatef(float degrees, float x, float y, float z);
void polygonMode(std::uint32_t face, std::uint32_t mode);
void viewport(int x, int y, int width, int height);
void clear(std::uint32_t mask);
void color3f(float red, float green, float blue);
void begin(std::uint32_t mode);
void vertex3f(float x, float y, float z);
void end();
void rasterPos2i(int x, int y);
void flush();

}  // namespace gl

namespace glut {

enum : unsigned {
    kRgb = 0,
    kDouble = 2,
    kDepth = 16,
};

void init(int* argc, char** argv);
void initDisplayMode(unsigned mode);
void initWindowSize(int width, int height);
void initWindowPosition(int x, int y);
int createWindow(const char* title);
void displayFunc(void (*handler)());
void reshapeFunc(void (*handler)(int width, int height));
void keyboardFunc(void (*handler)(unsigned char key, int x, int y));
void specialFunc(void (*handler)(int key, int x, int y));
void idleFunc(void (*handler)());
void mainLoop();
void postRedisplay();
void swapBuffers();
// The one font of the game, GLUT_BITMAP_9_BY_15.
void bitmapCharacter9By15(int character);

}  // namespace glut
