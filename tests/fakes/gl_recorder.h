// SPDX-License-Identifier: MIT
// A stand-in for OpenGL and GLUT that notes every call with its arguments, so the
// drawing and the handlers can be checked without a display.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct GlCall {
    std::string name;
    std::vector<double> args;
};

bool operator==(const GlCall& a, const GlCall& b);
std::ostream& operator<<(std::ostream& out, const GlCall& call);

struct GlRecorder {
    std::vector<GlCall> calls;
    bool keepCalls = true;  // off for long runs, which only count
    long long callCount = 0;
    std::string windowTitle;
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*idle)() = nullptr;

    // The text drawn with the bitmap font, in order.
    std::string text() const;
    int count(const std::string& name) const;
};

extern GlRecorder glRecorder;

// One block as drawn by drawCube: its first vertex and its first colour.
struct DrawnCube {
    double x, y, z, red, green, blue;
};
bool operator==(const DrawnCube& a, const DrawnCube& b);
std::ostream& operator<<(std::ostream& out, const DrawnCube& cube);

// The cubes in a run of calls: every three colours and six polygons of four
// vertices that follow one another.
std::vector<DrawnCube> cubesIn(const std::vector<GlCall>& calls);
