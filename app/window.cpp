// SPDX-License-Identifier: MIT
#include "window.h"

#include "gl_api.h"
#include "input.h"
#include "random.h"
#include "scene.h"
#include "shapes.h"

namespace {

constexpr int kWindowWidth = 425;
constexpr int kWindowHeight = 600;
constexpr int kWindowX = 300;
constexpr int kWindowY = 200;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kThreeHalves = 1.5;
constexpr float kCameraTilt = 200;  // degrees about the x axis: the scene's y points down

// The projection is built once; view turns later go into the model-view matrix,
// which stays current for the life of the process.
void setUpCamera()
{
    gl::matrixMode(gl::kProjection);
    gl::loadIdentity();
    gl::ortho(-175, 300, -335, 335, -300, 300);
    gl::rotatef(kCameraTilt, 1, 0, 0);
    gl::rotatef(static_cast<float>(game.viewYaw), 0, 1, 0);
    gl::matrixMode(gl::kModelView);
}

}  // namespace

int runApplication(int* argc, char** argv)
{
    loadShapes();
    spawnColouredPiece(game.current);
    spawnColouredPiece(game.next);
    openWindow(argc, argv);
    glut::mainLoop();
    return 0;
}

void openWindow(int* argc, char** argv)
{
    glut::init(argc, argv);
    glut::initDisplayMode(glut::kRgb | glut::kDouble | glut::kDepth);
    glut::initWindowSize(kWindowWidth, kWindowHeight);
    glut::initWindowPosition(kWindowX, kWindowY);
    glut::createWindow("Brickfall");
    glut::displayFunc(onDisplay);
    glut::reshapeFunc(onReshape);
    glut::keyboardFunc(onKeyboard);
    glut::specialFunc(onSpecialKey);
    glut::idleFunc(onIdle);

    gl::enable(gl::kDepthTest);
    gl::clearColor(0, 0, 0, 0);
    setUpCamera();
    gl::polygonMode(gl::kFront, gl::kFill);
}

void onReshape(int width, int height)
{
    // An empty window (or one GLUT could never report, of negative size) gets an
    // empty viewport; the quotient below then needs no care for a zero height.
    if (width <= 0 || height <= 0) {
        gl::viewport(0, 0, 0, 0);
        return;
    }
    // Both products stay within the window, so they always fit an int.
    if (static_cast<double>(width) / height > kTwoThirds)
        gl::viewport(0, 0, static_cast<int>(height * kTwoThirds), height);
    else
        gl::viewport(0, 0, width, static_cast<int>(width * kThreeHalves));
}
