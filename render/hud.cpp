// SPDX-License-Identifier: MIT
#include "hud.h"

#include "game_state.h"
#include "gl_api.h"

namespace {

constexpr int kScoreX = 180;
constexpr int kScoreY = 210;
constexpr int kLinesY = kScoreY + 50;

void drawLabelledValue(int y, const char* label, std::int32_t value)
{
    char digits[kDecimalTextSize];
    formatDecimal(value, digits);
    gl::rasterPos2i(kScoreX, y);
    drawText(label);
    drawText(digits);
}

}  // namespace

void formatDecimal(std::int32_t value, char (&text)[kDecimalTextSize])
{
    // Work on the magnitude as unsigned: negating the most negative value would overflow.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char reversed[kDecimalTextSize];
    int length = 0;
    do {
        reversed[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    int out = 0;
    if (value < 0)
        text[out++] = '-';
    while (length > 0)
        text[out++] = reversed[--length];
    text[out] = '\0';
}

void drawText(const char* text)
{
    for (; *text != '\0'; ++text)
        glut::bitmapCharacter9By15(static_cast<unsigned char>(*text));
}

void drawHud()
{
    // The raster position takes over the current colour, so white must come first.
    gl::color3f(1, 1, 1);
    drawLabelledValue(kScoreY, "Score: ", game.score);
    drawLabelledValue(kLinesY, "Lines: ", game.lines);
}
