// SPDX-License-Identifier: MIT
#include "reference_text.h"

#include <GL/freeglut.h>

#include <map>
#include <vector>

namespace {
constexpr int kWidth = 300, kHeight = 40, kOriginX = 10, kOriginY = 12;
}

namespace {

PixelOffsets drawAndRead(const std::string& displayName, const std::string& text)
{
    // The toolkit is opened and closed around each drawing, so that no connection of
    // ours is left open when the test stops its X server.
    int argc = 3;
    std::string name = displayName;
    char program[] = "e2e", option[] = "-display";
    char* argv[] = {program, option, name.data(), nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(kWidth, kHeight);
    const int window = glutCreateWindow("reference text");
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2i(kOriginX, kOriginY);
    for (char c : text)
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(c));
    glFinish();

    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // The red channel of a pixel; every read is checked against the buffer's end.
    const auto red = [&pixels](int column, int row) {
        return pixels.at((static_cast<size_t>(row) * kWidth + static_cast<size_t>(column)) * 3);
    };
    PixelOffsets offsets;
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column)
            if (red(column, row) > 128)
                offsets.insert({column - kOriginX, kOriginY - row});  // rows count up in GL
    glutDestroyWindow(window);
    glutExit();
    return offsets;
}

}  // namespace

PixelOffsets referenceText(const std::string& displayName, const std::string& text)
{
    static std::map<std::pair<std::string, std::string>, PixelOffsets> drawn;
    const auto key = std::make_pair(displayName, text);
    auto found = drawn.find(key);
    if (found == drawn.end())
        found = drawn.emplace(key, drawAndRead(displayName, text)).first;
    return found->second;
}

// The test draws through the toolkit and the driver, which keep memory to the end
// of the process; in the sanitizer build that is theirs, not a leak of ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
