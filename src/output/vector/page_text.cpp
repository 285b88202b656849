// Text through cairo in the chart's face (DejaVu Sans).
#include "output/vector/page_text.h"

#include <cairo.h>

#include <string>

#include "output/vector/chart_font.h"

// Measuring and drawing both use the context's current font, so useFont has to come first. Box
// heights come from the font, not the glyphs, so every text at one size gets an equally tall box,
// and baselineBelow turns its top back into a baseline.
void useFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, chartFontFace());
  cairo_set_font_size(cr, size);
}

Rect textBox(cairo_t* cr, std::string_view text, double x, double baseline) {
  // Copied because cairo needs a terminated string, which a string_view does not guarantee.
  const std::string s(text);
  cairo_text_extents_t t;
  cairo_text_extents(cr, s.c_str(), &t);
  cairo_font_extents_t f;
  cairo_font_extents(cr, &f);
  return {x, baseline - f.ascent, t.x_advance, f.ascent + f.descent};
}

double baselineBelow(cairo_t* cr, double top) {
  cairo_font_extents_t f;
  cairo_font_extents(cr, &f);
  return top + f.ascent;
}

void showText(cairo_t* cr, std::string_view text, double x, double baseline, const Ink& ink) {
  const std::string s(text);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, s.c_str());
}
