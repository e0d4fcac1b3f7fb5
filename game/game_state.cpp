// SPDX-License-Identifier: MIT
#include "game_state.h"

GameState game;
