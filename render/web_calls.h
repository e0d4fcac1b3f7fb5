// SPDX-License-Identifier: MIT
// The few calls into the page that the browser's side of gl_api.h makes, written
// in JavaScript in web_calls.js.
#pragma once

#include <cstdint>

// Added to a special key's number by web_calls.js, above every character.
constexpr int kWebSpecialKey = 256;

extern "C" {
// Takes the page's WebGL context and builds the one shader program; 0 when the
// page has no context for the game.
int webStart();
int webCanvasWidth();
int webCanvasHeight();
void webSetCanvasSize(int width, int height);
// The next key pressed since the last call: a special key as kWebSpecialKey plus
// its number, else the character; -1 when there is none.
int webNextKey();
void webEnable(std::uint32_t capability);
void webClearColor(float red, float green, float blue, float alpha);
void webClear(std::uint32_t mask);
// Draws the runs of triangles (immediate_mode.h's DrawRun and Vertex records) of
// the vertex array; of the array, only the changed span goes into the WebGL buffer
// when its length is the length of the one before.
void webDraw(const void* vertices, int vertexCount, int changedFirst, int changedCount,
             const void* runs, int runCount);
}
