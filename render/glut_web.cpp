// SPDX-License-Identifier: MIT
// The toolkit calls of gl_api.h in the browser, over Emscripten's GLUT, with a
// main loop of our own. Emscripten's loop calls the idle handler from a 4 ms
// timer, which fires again while a tick is suspended in its sleep, and that second
// call breaks the suspended one. Here the ticks run back to back instead. Keys
// that come while a tick is suspended wait in a queue, and after each tick they go
// to their handlers and then a requested redisplay is drawn: tick, keys, display,
// the order the desktop toolkit keeps.
#include "gl_api.h"
#include "gl_headers.h"
#include "platform.h"

#include <cstddef>
#include <cstdlib>

namespace {

struct KeyPress {
    bool special;  // for the special-key handler, else for the keyboard handler
    int key;
    int x, y;
};

// More than a held key repeats during the longest tick, the three seconds or so in
// which a topped-out well is swept; any further keys are dropped.
constexpr std::size_t kQueuedKeysMax = 256;
KeyPress queuedKeys[kQueuedKeysMax];
std::size_t queuedKeyCount = 0;

void (*displayHandler)() = nullptr;
void (*reshapeHandler)(int, int) = nullptr;
void (*keyboardHandler)(unsigned char, int, int) = nullptr;
void (*specialHandler)(int, int, int) = nullptr;
void (*idleHandler)() = nullptr;
bool redisplayPending = false;

// How long the loop waits between rounds when no idle handler paces it.
constexpr std::int32_t kWaitWithoutIdleMs = 50;

void queueKey(const KeyPress& press)
{
    if (queuedKeyCount < kQueuedKeysMax)
        queuedKeys[queuedKeyCount++] = press;
}

// What Emscripten's GLUT calls for a key, at any time, also during a tick.
void onKeyboardEvent(unsigned char key, int x, int y) { queueKey({false, key, x, y}); }
void onSpecialEvent(int key, int x, int y) { queueKey({true, key, x, y}); }

void deliverQueuedKeys()
{
    for (std::size_t i = 0; i < queuedKeyCount; ++i) {
        const KeyPress& press = queuedKeys[i];
        if (press.special && specialHandler != nullptr)
            specialHandler(press.key, press.x, press.y);
        if (!press.special && keyboardHandler != nullptr)
            keyboardHandler(static_cast<unsigned char>(press.key), press.x, press.y);
    }
    queuedKeyCount = 0;
}

void displayIfPending()
{
    if (!redisplayPending || displayHandler == nullptr)
        return;
    redisplayPending = false;
    displayHandler();
}

}  // namespace

namespace glut {

void init(int* argc, char** argv) { glutInit(argc, argv); }
void initDisplayMode(unsigned mode) { glutInitDisplayMode(mode); }
void initWindowSize(int width, int height) { glutInitWindowSize(width, height); }
void initWindowPosition(int x, int y) { glutInitWindowPosition(x, y); }

int createWindow(const char* title)
{
    const int window = glutCreateWindow(title);
    // Without a GL context nothing can be drawn; as on the desktop, the toolkit's
    // failure ends the program (the page then says that it has stopped).
    if (window == 0)
        std::abort();
    return window;
}

void displayFunc(void (*handler)()) { displayHandler = handler; }
void reshapeFunc(void (*handler)(int, int)) { reshapeHandler = handler; }

void keyboardFunc(void (*handler)(unsigned char, int, int))
{
    keyboardHandler = handler;
    glutKeyboardFunc(onKeyboardEvent);
}

void specialFunc(void (*handler)(int, int, int))
{
    specialHandler = handler;
    glutSpecialFunc(onSpecialEvent);
}

void idleFunc(void (*handler)()) { idleHandler = handler; }

void mainLoop()
{
    // As a toolkit enters its loop: the window's size to the reshape handler, then
    // the first frame. The canvas keeps its size, so there is no later reshape.
    if (reshapeHandler != nullptr)
        reshapeHandler(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    redisplayPending = true;
    for (;;) {
        deliverQueuedKeys();
        displayIfPending();
        // The tick suspends in its sleep, and the browser handles events meanwhile.
        if (idleHandler != nullptr)
            idleHandler();
        else
            sleepMilliseconds(kWaitWithoutIdleMs);
    }
}

// Emscripten's redisplay would draw from the next animation frame, in the middle
// of a suspended tick; the loop above draws after the tick instead.
void postRedisplay() { redisplayPending = true; }

// The browser shows the canvas when it next paints; the sleep after a frame waits
// for that paint (app/platform_web.js).
void swapBuffers() { glutSwapBuffers(); }

}  // namespace glut
