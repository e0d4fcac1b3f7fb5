// SPDX-License-Identifier: MIT
// The web build in Debian's Chromium, played through tests/web/driver.mjs: a node
// process of the test's own that serves the page on 127.0.0.1, starts the browser
// and answers one command a line. The driver runs in a process group of its own,
// which is stopped by its id when the test is done with it.
#pragma once

#include "x_session.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct BrowserOptions {
    std::string page;  // the built brickfall.html
    std::string time;  // the calendar time to freeze, e.g. "1970-01-01 00:00:00"
    std::vector<std::string> chromiumArguments;  // added to the driver's own
    bool watchPaints = false;  // counts the browser's animation frames between drawn frames
    std::string device = {};   // an emulated phone or tablet, as the driver's --device takes it
    bool scriptedPad = false;  // a gamepad that the driver's pad commands move
};

class BrowserPage {
public:
    explicit BrowserPage(const BrowserOptions& options);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Empty once the page is open; else why it is not.
    const std::string& failure() const { return failure_; }

    // Presses and releases the key (a name as the driver takes it: "g", "ArrowLeft",
    // "Space"), then gives the game one tick to take it.
    bool tap(const std::string& key);
    // Clicks the middle of the canvas, or a spot of the page beside it.
    bool click();
    bool clickOutside();
    // The tag of the element that has the keys and how far the page is scrolled,
    // as the driver's JSON: {"focused":"CANVAS","scrolled":0}.
    std::string focus();
    // The canvas as the screen shows it; an empty shot when that failed.
    Screenshot capture();
    // Every frame the browser paints between the two calls.
    bool startRecording();
    std::vector<Screenshot> stopRecording();
    // Another tab in front of the game's, and away again.
    bool hide();
    bool show();
    // The page's words, and the console errors, uncaught exceptions and policy
    // violations so far; both as the driver's JSON.
    std::string text();
    std::string problems();
    // With watchPaints: for each frame the game began to draw since the last call,
    // how many animation frames (each the start of a paint) came before it.
    std::vector<int> paints();

    // Any other command of the driver's (touch, drag, pad, reload, ...): whether it
    // was done, and the JSON it answered with, or why there is none.
    bool act(const std::string& line);
    std::string ask(const std::string& line);

    // The last failed command and what the driver said.
    const std::string& lastError() const { return lastError_; }

private:
    // The JSON after "ok " in the driver's answer, or why there is none.
    std::string answer(const std::string& line);
    std::optional<std::string> command(const std::string& line, std::chrono::milliseconds timeout);
    std::optional<std::string> readLine(std::chrono::steady_clock::time_point deadline);
    bool readBytes(std::vector<unsigned char>& bytes,
                   std::chrono::steady_clock::time_point deadline);
    Screenshot readShot(const std::string& header, std::chrono::steady_clock::time_point deadline);

    std::string profile_;  // the browser's profile, made and removed here
    pid_t pid_ = -1;
    int toDriver_ = -1, fromDriver_ = -1;
    std::string buffered_;
    std::string failure_, lastError_;
};

// Saves the shot as a binary PPM under the build folder and returns its path.
std::string saveShot(const Screenshot& shot, const std::string& name);
