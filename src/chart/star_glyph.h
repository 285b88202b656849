// A star drawn as a cluster of pixels whose size grows with its brightness.
#pragma once

#include <cstdint>

class Screen;
struct Program;

// The glyph pattern for magnitude x 10 `mag` at (x, y) in one colour, with no
// limit test and no dimming.
void drawGlyphPattern(Screen& screen, int x, int y, int mag, int colour);

// A star at pixel (curX, curY): nothing when curMag exceeds magLimit, the dim
// colour (curColor - 8) for magnitude 5.0 and fainter.
void drawStarGlyph(Program& p, int curX, int curY, int curMag, int curColor);
