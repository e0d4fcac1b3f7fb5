// SPDX-License-Identifier: MIT
// The real program on a real X server: an Xvfb of the test's own on a free
// display number, the game started on it with its calendar clock frozen, key
// events through XTest and the window's pixels read back. Both processes are
// stopped by their ids when the test is done with them.
//
// With BRICKFALL_WINDOWS_PROGRAM set, the game is that Windows build under Wine
// instead: its clock starts at the given second and runs on, keys are sent to its
// window, and the Wine server of the prefix is stopped with it.
//
// With BRICKFALL_ARM64_PROGRAM set, the game is that arm64 build under QEMU, with
// the libraries of the build's arm64 sysroot; its clock stays frozen as on Linux.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Xlib's own header defines macros (None, Bool) that clash with the test framework,
// so it stays inside x_session.cpp.
struct _XDisplay;

struct Pixel {
    int red, green, blue;
};

// What a picture holds outside its bounds: far from every colour, so that no
// comparison, even one with black, takes it for a pixel.
constexpr Pixel kNoPixel{-1000, -1000, -1000};

struct Screenshot {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    // Why the capture failed or came back short, naming the window and the size;
    // empty when it is whole.
    std::string problem;

    bool whole() const
    {
        return problem.empty() && width > 0 && height > 0 &&
               pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    bool contains(int x, int y) const
    {
        return whole() && x >= 0 && y >= 0 && x < width && y < height;
    }
    // Image coordinates: (0, 0) is the window's top-left pixel; kNoPixel outside.
    Pixel at(int x, int y) const;
    // Two whole captures of the same size and pixels; a failed capture equals none.
    bool operator==(const Screenshot& other) const;
};

// Writes the capture as a binary PPM image, for a look at what a test saw; false
// when the file could not be written.
bool writePpm(const Screenshot& shot, const std::string& path);

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    _XDisplay* display() const { return display_; }
    const std::string& name() const { return name_; }
    // The whole screen, for a look when the game's window is not there.
    Screenshot captureScreen();

private:
    pid_t pid_ = -1;
    _XDisplay* display_ = nullptr;
    std::string name_;
};

// True when the tests play the Windows build under Wine.
bool playsUnderWine();

// True when the tests play the arm64 build under QEMU.
bool playsUnderQemu();

class GameWindow {
public:
    // How long the program has to show its window.
    static constexpr std::chrono::seconds kWindowDeadline{30};

    // fakeTime: the calendar time, e.g. "1970-01-01 00:00:00"; frozen there, or
    // under Wine starting there. Starts the program and waits for its window.
    GameWindow(VirtualDisplay& x, const char* fakeTime);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool found() const { return window_ != 0; }
    // Why no window was found: what was started and how it stands.
    std::string whyNotFound();
    // Which window this is, and what runs in it, for messages.
    std::string name() const;
    std::string program() const;
    // Presses and releases the key, then gives the game one tick to take it.
    void tap(unsigned long keysym);
    // Holds the key down for a while, so the server repeats it, then lets go.
    void hold(unsigned long keysym, std::chrono::milliseconds duration);
    bool running();
    Screenshot capture();
    void resize(int width, int height);
    // Asks the window to close as a window manager does.
    void askToClose();
    // The exit status, once the process has ended within the time given.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

private:
    VirtualDisplay& x_;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
    std::string startProblem_;  // why the program was not started at all
    unsigned long window_ = 0;  // an X window id
};

// The game started with no X server to talk to: how it ended (nothing when it had
// to be stopped after the time given; 128 + the signal when a signal ended it) and
// what it wrote to its error output.
struct Ending {
    std::optional<int> status;
    std::string errors;
};
Ending runWithoutDisplay(std::chrono::milliseconds timeout);
