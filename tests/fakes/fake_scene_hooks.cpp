// SPDX-License-Identifier: MIT
#include "fakes.h"
#include "scene_hooks.h"

// Draws nothing; each row is kept in call order for comparison.
void animateRowClear(std::int32_t row) { fakeSystem.animatedRows.push_back(row); }

void requestRedisplay() { ++fakeSystem.redisplayRequests; }
