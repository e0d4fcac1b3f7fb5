// SPDX-License-Identifier: MIT
#include "gl_recorder.h"

#include "gl_api.h"

#include <algorithm>
#include <initializer_list>

// The one record every gl and glut function below writes into; tests reach it through the extern
// declaration.
GlRecorder glRecorder;

// Arguments compare as exact doubles: a float argument of 0.1f, widened to double, does not equal
// an expected 0.1.
bool operator==(const GlCall& a, const GlCall& b) { return a.name == b.name && a.args == b.args; }

std::ostream& operator<<(std::ostream& out, const GlCall& call)
{
    // Prints in source form, e.g. glVertex3f(1, 2, 0), so failed comparisons show readable calls.
    out << call.name << '(';
    for (size_t i = 0; i < call.args.size(); ++i)
        out << (i == 0 ? "" : ", ") << call.args[i];
    return out << ')';
}

std::string GlRecorder::text() const
{
    std::string drawn;
    // Each glutBitmapCharacter call gives back its one argument as a char, so characters drawn as
    // '1' then '2' read "12"; every other call is skipped.
    for (const GlCall& call : calls)
        if (call.name == "glutBitmapCharacter")
            drawn += static_cast<char>(call.args[0]);
    return drawn;
}

int GlRecorder::count(const std::string& name) const
{
    // Matches by name only, whatever the arguments; with keepCalls off the list stays empty and
    // this gives 0, while callCount still holds the total.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const GlCall& call) { return call.name == name; }));
}

bool operator==(const DrawnCube& a, const DrawnCube& b)
{
    // Exact comparison of all six doubles, as for GlCall.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.red == b.red && a.green == b.green &&
           a.blue == b.blue;
}

std::ostream& operator<<(std::ostream& out, const DrawnCube& cube)
{
    return out << "cube at (" << cube.x << ", " << cube.y << ", " << cube.z << ") colour ("
               << cube.red << ", " << cube.green << ", " << cube.blue << ')';
}

std::vector<DrawnCube> cubesIn(const std::vector<GlCall>& calls)
{
    // colour, 2 x (begin, 4 vertices, end), three times
    constexpr size_t kCubeCalls = 3 * (1 + 2 * 6);
    std::vector<DrawnCube> cubes;
    size_t i = 0;
    // A window of 39 calls (3 groups of 13) slides one call at a time: a mismatch moves it on by
    // one, a match yields a cube and the scan resumes right after it, so cubes never overlap and
    // fewer than 39 calls give none.
    while (i + kCubeCalls <= calls.size()) {
        bool isCube = true;
        for (size_t k = 0; k < kCubeCalls && isCube; ++k) {
            // Place within a 13-call group: 0 colour, 1 begin, 2 to 5 vertices, 6 end, 7 begin, 8
            // to 11 vertices, 12 end; e.g. k = 20 gives 7, a glBegin.
            const size_t inGroup = k % 13;
            const char* expected = inGroup == 0                    ? "glColor3f"
                                   : inGroup == 1 || inGroup == 7  ? "glBegin"
                                   : inGroup == 6 || inGroup == 12 ? "glEnd"
                                                                   : "glVertex3f";
            // Only names are checked, not arguments or the glBegin mode; the inner loop stops at
            // the first mismatch.
            isCube = calls[i + k].name == expected;
        }
        if (!isCube) {
            ++i;
            continue;
        }
        const GlCall& colour = calls[i];
        // calls[i + 2] is the first glVertex3f, after the colour at i and the glBegin at i + 1.
        const GlCall& vertex = calls[i + 2];
        cubes.push_back({vertex.args[0], vertex.args[1], vertex.args[2], colour.args[0],
                         colour.args[1], colour.args[2]});
        i += kCubeCalls;
    }
    return cubes;
}

namespace {
// Takes its arguments as a list, so that a recorder that only counts allocates nothing.
void record(const char* name, std::initializer_list<double> args = {})
{
    // Counted even when calls are not kept, so long runs can still report how many calls were
    // made.
    ++glRecorder.callCount;
    // Arguments are held as doubles, in which integers up to 2^53 are exact, so enums and sizes
    // survive unchanged.
    if (glRecorder.keepCalls)
        glRecorder.calls.push_back({name, std::vector<double>(args)});
}
}  // namespace

namespace gl {

// Integer arguments go through double() because a braced list rejects the narrowing conversion
// from an integer variable; float arguments widen without it.
void enable(std::uint32_t capability) { record("glEnable", {double(capability)}); }
void clearColor(float red, float green, float blue, float alpha)
{
    record("glClearColor", {red, green, blue, alpha});
}
void matrixMode(std::uint32_t mode) { record("glMatrixMode", {double(mode)}); }
void loadIdentity() { record("glLoadIdentity"); }
void ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    record("glOrtho", {left, right, bottom, top, zNear, zFar});
}
void rotatef(float degrees, float x, float y, float z) { record("glRotatef", {degrees, x, y, z}); }
void polygonMode(std::uint32_t face, std::uint32_t mode)
{
    record("glPolygonMode", {double(face), double(mode)});
}
void viewport(int x, int y, int width, int height)
{
    record("glViewport", {double(x), double(y), double(width), double(height)});
}
void clear(std::uint32_t mask) { record("glClear", {double(mask)}); }
void color3f(float red, float green, float blue) { record("glColor3f", {red, green, blue}); }
void begin(std::uint32_t mode) { record("glBegin", {double(mode)}); }
void vertex3f(float x, float y, float z) { record("glVertex3f", {x, y, z}); }
void end() { record("glEnd"); }
void rasterPos2i(int x, int y) { record("glRasterPos2i", {double(x), double(y)}); }
void flush() { record("glFlush"); }

}  // namespace gl

namespace glut {

// Only the argument count is recorded; argv is ignored.
void init(int* argc, char**) { record("glutInit", {double(*argc)}); }
void initDisplayMode(unsigned mode) { record("glutInitDisplayMode", {double(mode)}); }
void initWindowSize(int width, int height)
{
    record("glutInitWindowSize", {double(width), double(height)});
}
void initWindowPosition(int x, int y) { record("glutInitWindowPosition", {double(x), double(y)}); }
int createWindow(const char* title)
{
    // Records no arguments, keeps the title for checks and always reports window id 1.
    record("glutCreateWindow");
    glRecorder.windowTitle = title;
    return 1;
}
void displayFunc(void (*handler)())
{
    // Each registration keeps its handler, so a test can call it afterwards as GLUT would, e.g.
    // glRecorder.display().
    record("glutDisplayFunc");
    glRecorder.display = handler;
}
void reshapeFunc(void (*handler)(int, int))
{
    record("glutReshapeFunc");
    glRecorder.reshape = handler;
}
void keyboardFunc(void (*handler)(unsigned char, int, int))
{
    record("glutKeyboardFunc");
    glRecorder.keyboard = handler;
}
void specialFunc(void (*handler)(int, int, int))
{
    record("glutSpecialFunc");
    glRecorder.special = handler;
}
void idleFunc(void (*handler)())
{
    record("glutIdleFunc");
    glRecorder.idle = handler;
}
// Returns at once instead of running an event loop, so the caller carries on and the kept handlers
// are left to be called directly.
void mainLoop() { record("glutMainLoop"); }
void postRedisplay() { record("glutPostRedisplay"); }
void swapBuffers() { record("glutSwapBuffers"); }
// Recorded under the GLUT name, which is what text() looks for.
void bitmapCharacter9By15(int character) { record("glutBitmapCharacter", {double(character)}); }

}  // namespace glut
