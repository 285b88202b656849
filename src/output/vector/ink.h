// The colours of the vector pages: the screen's colours as ink on white paper.
#pragma once

#include <cairo.h>

struct Ink {
  double r, g, b;
};

// A star colour (9..15) on paper: white stars black, the legend's colours as
// darker shades of the same hues, kept apart from one another.
inline Ink starInk(int colour) {
  switch (colour) {
    case 14:
      return {0.62, 0.45, 0.00};  // yellow: dark gold
    case 13:
      return {0.58, 0.00, 0.58};  // light magenta: dark magenta
    case 12:
      return {0.78, 0.05, 0.05};  // light red: dark red
    case 11:
      return {0.00, 0.48, 0.52};  // light cyan: teal
    case 10:
      return {0.00, 0.50, 0.08};  // light green: dark green
    case 9:
      return {0.05, 0.20, 0.75};  // light blue: dark blue
    default:
      return {0.00, 0.00, 0.00};  // white: black
  }
}

inline constexpr Ink kPaper{1, 1, 1};
inline constexpr Ink kText{0.10, 0.10, 0.10};
inline constexpr Ink kLabelInk{0.25, 0.25, 0.25};
inline constexpr Ink kBorderInk{0.20, 0.20, 0.20};
inline constexpr Ink kFigureInk{0.90, 0.35, 0.35};
inline constexpr Ink kGridInk{0.62, 0.74, 0.93};
inline constexpr Ink kGridMainInk{0.30, 0.50, 0.88};  // the equator and 0 h
inline constexpr Ink kHorizonInk{0.00, 0.55, 0.10};
inline constexpr Ink kBelowHorizon{0.86, 0.86, 0.86};

inline void setInk(cairo_t* cr, const Ink& ink) { cairo_set_source_rgb(cr, ink.r, ink.g, ink.b); }
