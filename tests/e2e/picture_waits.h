// SPDX-License-Identifier: MIT
// Waits on what the game's window shows. Each one ends as soon as the picture
// shows what is awaited, so a long deadline costs nothing when all goes well. A
// wait that passes its deadline fails with what was awaited and what the last
// capture showed, and leaves that capture in the build's e2e-failures folder.
//
// They return a result for the test to assert, since a fatal failure inside a
// helper would end only the helper.
#pragma once

#include "x_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

using PictureTest = std::function<bool(const Screenshot&)>;
using PictureSummary = std::function<std::string(const Screenshot&)>;
// Where the pictures come from (a window on the X display, a canvas in a browser),
// and one press of whatever the game is to be given (a key, a touch, a button).
using PictureSource = std::function<Screenshot()>;
using Press = std::function<void()>;

// The size and the commonest colour of a capture, or why there is none.
std::string summary(const Screenshot& shot);

// Success for a whole capture; otherwise a failure that names the window and size.
testing::AssertionResult whole(const Screenshot& shot);

// Writes the capture as a PPM image named after the running test and `what`;
// returns its path, or why there is no image.
std::string saveForALook(const Screenshot& shot, const std::string& what);

// The game's window on the screen; otherwise what ran and how it stands, with
// the screen saved for a look.
[[nodiscard]] testing::AssertionResult windowShown(GameWindow& game, VirtualDisplay& x);

// Captures until a whole capture passes `shows` (kept in `seen` when given) or
// the deadline passes.
[[nodiscard]] testing::AssertionResult
waitForPicture(const PictureSource& capture, const std::string& what, const PictureTest& shows,
               std::chrono::milliseconds deadline, const PictureSummary& describe = summary,
               Screenshot* seen = nullptr);
[[nodiscard]] testing::AssertionResult waitForPicture(GameWindow& game, const std::string& what,
                                                      const PictureTest& shows,
                                                      std::chrono::milliseconds deadline,
                                                      const PictureSummary& describe = summary,
                                                      Screenshot* seen = nullptr);

// Presses until a whole capture passes `shows` (kept in `seen` when given), a
// bounded number of times; each press once the one before has shown.
[[nodiscard]] testing::AssertionResult tapUntil(const PictureSource& capture, const Press& press,
                                                const std::string& what, const PictureTest& shows,
                                                int maxTaps,
                                                const PictureSummary& describe = summary,
                                                Screenshot* seen = nullptr);
[[nodiscard]] testing::AssertionResult
tapUntil(GameWindow& game, unsigned long key, const std::string& what, const PictureTest& shows,
         int maxTaps, const PictureSummary& describe = summary, Screenshot* seen = nullptr);
