// The keys under a vector chart: the magnitude classes and the coloured
// constellations.
#include "output/vector/page_keys.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/program.h"
#include "output/vector/chart_names.h"
#include "output/vector/ink.h"
#include "output/vector/page_text.h"
#include "output/vector/sky_chart.h"
#include "platform/code_page_437.h"

// Both keys set discs and text from left to right about the middle of a band, moving x on by each
// text's measured width. The magnitude key returns the x after its last entry and its gap, a
// position from which drawLegend can go on.
double drawMagnitudeKey(cairo_t* cr, const Rect& band, int magLimit) {
  static const struct {
    int mag;  // a magnitude x 10 of the class
    const char* range;
  } kClasses[] = {{4, "< 0.5"},         {5, "0.5\u20131.4"},  {15, "1.5\u20132.2"},
                  {23, "2.3\u20132.9"}, {30, "3.0\u20133.9"}, {40, "4.0\u20134.9"},
                  {50, "5.0 +"}};
  useFont(cr, 7);
  const double mid = band.y + band.h / 2;
  double x = band.x;
  showText(cr, "Magnitude", x, mid + 2.5, kText);
  x += textBox(cr, "Magnitude", 0, 0).w + 8;
  for (const auto& cls : kClasses) {
    // The classes run from bright to faint, so the first beyond the limit ends the key, while the
    // brightest is shown whatever the limit. With magLimit 20 the classes 4, 5 and 15 are drawn
    // and 23 stops the loop.
    if (cls.mag > magLimit && cls.mag != 4) break;
    const double r = discRadius(cls.mag);
    cairo_new_path(cr);
    cairo_arc(cr, x + r, mid, r, 0, 2 * std::numbers::pi);
    setInk(cr, starInk(15));
    cairo_fill(cr);
    x += 2 * r + 3;
    showText(cr, cls.range, x, mid + 2.5, kText);
    x += textBox(cr, cls.range, 0, 0).w + 9;
  }
  return x;
}

void drawLegend(cairo_t* cr, const Program& p, const Rect& band, double x) {
  useFont(cr, 7);
  const double mid = band.y + band.h / 2;
  for (int k = 1; k <= kLegendSlots; ++k) {
    const std::string& abbrev = p.text.legendAbbrev[k];
    if (abbrev.size() != 3 || abbrev == "   ") continue;
    std::string name = constellationName(p, abbrev);
    const std::string text = cp437ToUtf8(abbrev) + (name.empty() ? "" : " " + name);
    const Rect size = textBox(cr, text, 0, 0);
    // The first entry that would pass the band's right edge ends the legend, even if a later,
    // shorter one would fit.
    if (x + 10 + size.w > band.right()) break;
    cairo_new_path(cr);
    cairo_arc(cr, x + 3, mid, 3, 0, 2 * std::numbers::pi);
    setInk(cr, starInk(15 - k));
    cairo_fill(cr);
    showText(cr, text, x + 8, mid + 2.5, starInk(15 - k));
    x += 8 + size.w + 10;
  }
}
