// SPDX-License-Identifier: MIT
#include "x_session.h"

#include "process.h"
#include "wine_prefix.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#ifndef BRICKFALL_PROGRAM
#error "BRICKFALL_PROGRAM must name the game binary"
#endif
#ifndef BRICKFALL_ARM64_SYSROOT
#error "BRICKFALL_ARM64_SYSROOT must name the arm64 libraries' root, or be empty"
#endif

using namespace std::chrono_literals;

namespace {

constexpr auto kTick = 70ms;  // one game tick of 50 ms sleep, with room to spare

// Reads until the writer closes its end, the first newline when `toLineEnd`, or
// the deadline, whichever comes first.
std::string readText(int fd, std::chrono::milliseconds timeout, bool toLineEnd)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        char c;
        if (read(fd, &c, 1) != 1 || (toLineEnd && c == '\n'))
            break;
        text += c;
    }
    return text;
}

// The Windows build to play under Wine instead of the Linux one, when CTest names it
// (the tests labelled windows).
const char* windowsProgram() { return std::getenv("BRICKFALL_WINDOWS_PROGRAM"); }

// The arm64 build to play under QEMU instead of the Linux one, with the libraries
// of its sysroot, when CTest names them (the tests labelled arm64).
const char* arm64Program() { return std::getenv("BRICKFALL_ARM64_PROGRAM"); }

std::string arm64Sysroot() { return BRICKFALL_ARM64_SYSROOT; }

// QEMU takes the sysroot as the root of the program's loader and libraries. The
// program's own environment is given with -E: a library preloaded through QEMU's
// environment would load into QEMU itself. Mesa's drivers and the fake clock are
// the sysroot's arm64 ones.
[[noreturn]] void execUnderQemu(const char* program)
{
    const std::string libraries = arm64Sysroot() + "/usr/lib/aarch64-linux-gnu";
    std::vector<std::string> arguments{"qemu-aarch64-static", "-L", arm64Sysroot(), "-E",
                                       "LIBGL_DRIVERS_PATH=" + libraries + "/dri"};
    if (std::getenv("FAKETIME") != nullptr)
        arguments.insert(arguments.end(),
                         {"-E", "LD_PRELOAD=" + libraries + "/faketime/libfaketime.so.1"});
    arguments.emplace_back(program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Ends the Wine server of our prefix with every Windows process it still runs. A
// server outlives the game by a few seconds, and one left from an earlier game would
// keep the clock that game started with, which upsets the next game's sleeps.
void stopWineServer()
{
    if (playsUnderWine())
        runToEnd("wineserver", "-k", 10s);
}

std::string windowName(Window window, const std::string& what)
{
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    return std::string("window ") + id + " (" + what + ")";
}

// The window's pixels, or a picture that says which window failed and how.
Screenshot captureOf(Display* display, Window window, const std::string& name)
{
    Screenshot shot;
    XWindowAttributes attributes;
    if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0) {
        shot.problem = name + ": no such window to capture";
        return shot;
    }
    const std::string size =
        std::to_string(attributes.width) + " x " + std::to_string(attributes.height);
    if (attributes.map_state != IsViewable) {
        shot.problem = name + ": " + size + ", not shown on the screen";
        return shot;
    }
    // A window that changes size under the request makes it fail (the error is
    // ignored): that capture is then missing, never read.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        shot.problem = name + ": no picture came back for " + size;
        return shot;
    }
    if (image->width != attributes.width || image->height != attributes.height ||
        image->red_mask != 0xFF0000 || image->green_mask != 0xFF00 || image->blue_mask != 0xFF) {
        shot.problem = name + ": asked for " + size + " of 24-bit colour, came back " +
                       std::to_string(image->width) + " x " + std::to_string(image->height) +
                       " at depth " + std::to_string(image->depth);
        XDestroyImage(image);
        return shot;
    }
    shot.width = image->width;
    shot.height = image->height;
    shot.pixels.reserve(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height));
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long value = XGetPixel(image, x, y);
            shot.pixels.push_back({static_cast<int>((value >> 16) & 0xFF),
                                   static_cast<int>((value >> 8) & 0xFF),
                                   static_cast<int>(value & 0xFF)});
        }
    XDestroyImage(image);
    return shot;
}

// The environment every start of the game gets: in the sanitizer build the preloaded
// clock comes before the sanitizer's runtime, and the toolkit and driver keep their
// memory to the end: neither is the game's to answer for.
[[noreturn]] void execGame()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
    setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
    if (const char* program = windowsProgram())
        execlp("wine", "wine", program, static_cast<char*>(nullptr));
    else if (const char* arm64 = arm64Program())
        execUnderQemu(arm64);
    else
        execl(BRICKFALL_PROGRAM, "brickfall", static_cast<char*>(nullptr));
    _exit(127);
}

// A key event sent to the window itself. Under Wine with no window manager, XTest
// keys do not reach the game even with the window focused; these do.
void sendKey(Display* display, Window window, KeyCode code, bool press)
{
    XEvent event{};
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = code;
    XSendEvent(display, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
}

Window findWindowNamed(Display* display, const char* title)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

}  // namespace

bool writePpm(const Screenshot& shot, const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << shot.width << " " << shot.height << "\n255\n";
    for (const Pixel& pixel : shot.pixels)
        file << static_cast<char>(pixel.red) << static_cast<char>(pixel.green)
             << static_cast<char>(pixel.blue);
    file.close();
    return static_cast<bool>(file);
}

Pixel Screenshot::at(int x, int y) const
{
    if (!contains(x, y))
        return kNoPixel;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool Screenshot::operator==(const Screenshot& other) const
{
    if (!whole() || !other.whole() || width != other.width || height != other.height)
        return false;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i].red != other.pixels[i].red || pixels[i].green != other.pixels[i].green ||
            pixels[i].blue != other.pixels[i].blue)
            return false;
    return true;
}

bool playsUnderWine() { return windowsProgram() != nullptr; }

bool playsUnderQemu() { return arm64Program() != nullptr; }

VirtualDisplay::VirtualDisplay()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        close(fds[0]);
        // Xvfb reports every display number it finds taken on its way to a free one.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const std::string number = readText(fds[0], 20s, true);
    close(fds[0]);
    if (number.empty())
        return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    // A window that changes under a request makes it fail; the test sees that in
    // the pictures it reads, so the error must not end the test process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

VirtualDisplay::~VirtualDisplay()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
    stopProcess(pid_);
}

Screenshot VirtualDisplay::captureScreen()
{
    if (display_ == nullptr)
        return {0, 0, {}, "no X server"};
    const Window root = DefaultRootWindow(display_);
    return captureOf(display_, root, windowName(root, "the screen of " + name_));
}

GameWindow::GameWindow(VirtualDisplay& x, const char* fakeTime)
    : x_(x)
{
    if (x.display() == nullptr) {
        startProblem_ = "there is no X server to show it on";
        return;
    }
    if (playsUnderWine()) {
        useWinePrefix();
        if (!winePrefixMade()) {
            startProblem_ = std::string("there is no Wine prefix at ") + winePrefix() +
                            " (CTest's wine_prefix fixture, make_wine_prefix, makes it)";
            return;
        }
        stopWineServer();
    }
    pid_ = fork();
    if (pid_ == 0) {
        setenv("DISPLAY", x.name().c_str(), 1);
        if (!playsUnderQemu())
            setenv("LD_PRELOAD", BRICKFALL_FAKETIME_LIBRARY, 1);
        setenv("TZ", "UTC", 1);
        if (playsUnderWine()) {
            // A frozen clock would freeze Wine's own sleeps as well: under Wine the
            // clock starts at the given second and runs on. With file times left
            // alone, Wine does not take its prefix for out of date.
            setenv("FAKETIME", ("@" + std::string(fakeTime)).c_str(), 1);
            setenv("NO_FAKE_STAT", "1", 1);
        } else {
            setenv("FAKETIME", fakeTime, 1);
        }
        execGame();
    }
    Display* display = x.display();
    // The window counts once it is shown: keys and captures need it on the screen.
    waitFor(
        [&] {
            const Window named = findWindowNamed(display, "Brickfall");
            XWindowAttributes attributes;
            if (named != 0 && XGetWindowAttributes(display, named, &attributes) != 0 &&
                attributes.map_state == IsViewable)
                window_ = named;
            return window_ != 0 || !running();
        },
        kWindowDeadline);
    if (window_ == 0)
        return;
    XWarpPointer(display, None, window_, 0, 0, 0, 0, 50, 50);
    XSetInputFocus(display, window_, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

GameWindow::~GameWindow()
{
    if (!exitStatus_)  // an id already waited for may belong to another process by now
        stopProcess(pid_);
    stopWineServer();
}

std::string GameWindow::program() const
{
    if (const char* windows = windowsProgram())
        return std::string("wine ") + windows;
    if (const char* arm64 = arm64Program())
        return "qemu-aarch64-static -L " + arm64Sysroot() + " " + arm64;
    return BRICKFALL_PROGRAM;
}

std::string GameWindow::whyNotFound()
{
    if (!startProblem_.empty())
        return program() + " was not started: " + startProblem_;
    if (running())
        return "no window titled Brickfall was shown within " +
               std::to_string(kWindowDeadline.count()) + " s; " + program() + " is still running";
    const std::string ending = !exitStatus_ ? "could not be started"
                               : *exitStatus_ == 127
                                   ? "could not be run (status 127)"
                                   : "ended with status " + std::to_string(*exitStatus_);
    return program() + " " + ending + " before it showed a window titled Brickfall";
}

std::string GameWindow::name() const { return windowName(window_, "Brickfall"); }

void GameWindow::tap(unsigned long keysym)
{
    Display* display = x_.display();
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (playsUnderWine()) {
        sendKey(display, window_, code, true);
        sendKey(display, window_, code, false);
    } else {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    XSync(display, False);
    std::this_thread::sleep_for(kTick);
}

void GameWindow::hold(unsigned long keysym, std::chrono::milliseconds duration)
{
    Display* display = x_.display();
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(duration);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

bool GameWindow::running()
{
    if (pid_ > 0 && !exitStatus_)
        exitStatus_ = waitForExitOf(pid_, 0ms);
    return pid_ > 0 && !exitStatus_;
}

Screenshot GameWindow::capture() { return captureOf(x_.display(), window_, name()); }

void GameWindow::resize(int width, int height)
{
    XResizeWindow(x_.display(), window_, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    XSync(x_.display(), False);
}

void GameWindow::askToClose()
{
    Display* display = x_.display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window_, False, NoEventMask, &event);
    XSync(display, False);
}

std::optional<int> GameWindow::waitForExit(std::chrono::milliseconds timeout)
{
    if (!exitStatus_)
        exitStatus_ = waitForExitOf(pid_, timeout);
    return exitStatus_;
}

Ending runWithoutDisplay(std::chrono::milliseconds timeout)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        unsetenv("DISPLAY");
        execGame();
    }
    close(fds[1]);
    Ending ending;
    ending.errors = readText(fds[0], timeout, false);
    close(fds[0]);
    ending.status = waitForExitOf(pid, 1s);
    if (!ending.status)
        stopProcess(pid);
    return ending;
}
