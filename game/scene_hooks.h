// SPDX-License-Identifier: MIT
// The two things the rules ask of the screen: play a row sliding out of the well
// (drawn and shown before it returns) and ask for a fresh frame. The program links
// the real drawing; the rules' tests link fakes that record what was asked.
#pragma once

#include <cstdint>

void animateRowClear(std::int32_t row);
void requestRedisplay();
