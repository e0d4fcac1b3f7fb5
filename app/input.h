// SPDX-License-Identifier: MIT
// The keys and the game's clock. The key handlers only note the last key (and 'p'
// pauses at once); every call of the idle handler is one tick, which turns the
// view, steps the game unless paused, and then sleeps 50 ms.
#pragma once

void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
void onIdle();
