// Body glyphs, pixel by pixel.
#include "chart/body_glyph.h"

#include <cmath>

#include "model/observer.h"
#include "platform/screen.h"

namespace {

constexpr int kDiscRadius = 3;
constexpr int kMoonDarkColour = 8;

bool inDisc(int dx, int dy) { return dx * dx + dy * dy <= kDiscRadius * kDiscRadius + 1; }

// The Moon seen with its terminator as an ellipse: a pixel at (dx, dy) is lit
// when it lies on the Sun's side of the terminator, whose half-width is
// r * |1 - 2 * lit| and which bulges towards the dark side while less than
// half is lit (a crescent) and towards the lit side beyond (gibbous).
bool moonPixelLit(const Body& b, int dx, int dy) {
  const double r = kDiscRadius + 0.5;
  const double halfChord = std::sqrt(std::fmax(0.0, r * r - dy * dy));
  // Towards the Sun is +: waxing, the Sun stands west of the Moon (right).
  const double towardsSun = b.waxing ? dx : -dx;
  const double terminator = halfChord * (1 - 2 * b.illuminated);
  return towardsSun > terminator;
}

}  // namespace

void drawBodyGlyph(Screen& screen, const Body& b, int x, int y) {
  switch (b.glyph) {
    case BodyGlyph::Sun:
      for (int dy = -kDiscRadius; dy <= kDiscRadius; ++dy) {
        for (int dx = -kDiscRadius; dx <= kDiscRadius; ++dx) {
          if (inDisc(dx, dy)) screen.setPixel(x + dx, y + dy, b.colour);
        }
      }
      for (const int d : {-5, 5}) {
        screen.setPixel(x + d, y, b.colour);
        screen.setPixel(x, y + d, b.colour);
      }
      break;
    case BodyGlyph::Moon:
      for (int dy = -kDiscRadius; dy <= kDiscRadius; ++dy) {
        for (int dx = -kDiscRadius; dx <= kDiscRadius; ++dx) {
          if (!inDisc(dx, dy)) continue;
          screen.setPixel(x + dx, y + dy, moonPixelLit(b, dx, dy) ? b.colour : kMoonDarkColour);
        }
      }
      break;
    case BodyGlyph::Planet:
      screen.setPixel(x, y, b.colour);
      for (int k = -2; k <= 2; ++k) {
        const int w = 2 - std::abs(k);
        screen.setPixel(x + k, y - w, b.colour);
        screen.setPixel(x + k, y + w, b.colour);
      }
      break;
  }
}
