// SPDX-License-Identifier: MIT
// The toolkit calls of gl_api.h in the browser: the window is the page's canvas,
// and the main loop is our own. The ticks run back to back, each suspended in its
// sleep while the browser paints and handles events. Keys that come meanwhile wait
// in a queue in the page (web_calls.js), and after each tick they go to their
// handlers and then a requested redisplay is drawn: tick, keys, display, the order
// the desktop toolkit keeps.
#include "gl_api.h"
#include "platform.h"
#include "web_calls.h"

#include <cstdlib>

namespace {

void (*displayHandler)() = nullptr;
void (*reshapeHandler)(int, int) = nullptr;
void (*keyboardHandler)(unsigned char, int, int) = nullptr;
void (*specialHandler)(int, int, int) = nullptr;
void (*idleHandler)() = nullptr;
bool redisplayPending = false;

// How long the loop waits between rounds when no idle handler paces it.
constexpr std::int32_t kWaitWithoutIdleMs = 50;

// The page has no pointer position to tell with a key.
void deliverQueuedKeys()
{
    for (int key = webNextKey(); key >= 0; key = webNextKey()) {
        const bool special = key >= kWebSpecialKey;
        if (special && specialHandler != nullptr)
            specialHandler(key - kWebSpecialKey, 0, 0);
        if (!special && keyboardHandler != nullptr)
            keyboardHandler(static_cast<unsigned char>(key), 0, 0);
    }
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

// The page asks for the context's buffers when it makes the context (page.js), and
// places the canvas itself.
void init(int*, char**) {}
void initDisplayMode(unsigned) {}
void initWindowSize(int width, int height) { webSetCanvasSize(width, height); }
void initWindowPosition(int, int) {}

int createWindow(const char*)
{
    // Without a GL context nothing can be drawn; as on the desktop, the toolkit's
    // failure ends the program (the page then says that it has stopped).
    if (webStart() == 0)
        std::abort();
    return 1;
}

void displayFunc(void (*handler)()) { displayHandler = handler; }
void reshapeFunc(void (*handler)(int, int)) { reshapeHandler = handler; }

void keyboardFunc(void (*handler)(unsigned char, int, int)) { keyboardHandler = handler; }
void specialFunc(void (*handler)(int, int, int)) { specialHandler = handler; }

void idleFunc(void (*handler)()) { idleHandler = handler; }

void mainLoop()
{
    // As a toolkit enters its loop: the window's size to the reshape handler, then
    // the first frame. The canvas keeps its size, so there is no later reshape.
    if (reshapeHandler != nullptr)
        reshapeHandler(webCanvasWidth(), webCanvasHeight());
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

// The loop above draws after the tick.
void postRedisplay() { redisplayPending = true; }

// The browser shows the canvas when it next paints; the sleep after a frame waits
// for that paint (app/platform_web.js).
void swapBuffers() {}

}  // namespace glut
