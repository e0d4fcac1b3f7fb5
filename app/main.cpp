// SPDX-License-Identifier: MIT
#include "window.h"

// Returns runApplication's result, which is reached only if GLUT's main loop ends.
int main(int argc, char** argv) { return runApplication(&argc, argv); }
