// SPDX-License-Identifier: MIT
// Start-up and the window: the first two pieces, the one GLUT window with its
// handlers, the fixed tilted camera, and a drawing area kept at 2:3 (width to
// height) from the window's lower-left corner whatever shape the user gives it.
#pragma once

// Runs the whole start-up and enters GLUT's main loop, which does not return
// while the program runs.
int runApplication(int* argc, char** argv);

// The toolkit part of start-up: the window, its handlers and the camera, leaving
// the model-view matrix current. Benchmarks use it to draw without the main loop.
void openWindow(int* argc, char** argv);

void onReshape(int width, int height);
