// The coordinate grid of a vector chart and its labels at the frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/vector/chart_frame.h"
#include "output/vector/label_space.h"

typedef struct _cairo cairo_t;

// Where a line of the grid leaves the frame, on which side ('T', 'B', 'L',
// 'R'), and the line's label ("+30°", "6h").
struct GridCrossing {
  PagePoint at;
  char side;
  std::string label;
};

// Strokes the chart's declination circles (every gridStep degrees up to
// gridLimit) and its 24 hour circles (to declination +-gridLimit), refined
// until each piece lies within 0.1 pt of the curve, inside the current clip.
// Returns where they leave the frame.
std::vector<GridCrossing> drawGridLines(cairo_t* cr, const SkyChart& c);

// Adds to the current path the curve t -> sky(t) for t from t0 to t1 (sky
// gives RA and declination in radians as the chart counts them, false where
// there is no point), refined as the grid's lines are; the caller strokes it.
void traceSkyCurve(cairo_t* cr, const SkyChart& c,
                   const std::function<bool(double t, double& ra, double& dec)>& sky, double t0,
                   double t1, int pieces);

// The labels beside the frame where the lines leave it, in `edges`; a label
// that would overlap another is dropped.
void drawGridLabels(cairo_t* cr, const SkyChart& c, const std::vector<GridCrossing>& crossings,
                    LabelSpace& edges);
