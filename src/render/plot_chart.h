// The chart drawn from scratch: view correction, stereographic projection of
// every star, the cached screen positions, and what follows the stars.
#pragma once

#include "control/next.h"

struct Program;
struct ViewState;

// Brings the view into range, each test once: width to 1..360, RA by a single
// addition or subtraction of 24 (not a loop), declination to -90..90.
void correctView(ViewState& view);

// Where one star lands on the chart, or nothing when it falls outside the clip
// window 1 <= x < 639, 1 <= y < 469 (or exactly opposite the centre).
struct Projection {
  float k0, sinDec0, cosDec0, plotRaRad, mapCenterX, mapCenterY, aspectRatio, maxX, maxY;
};
Projection projectionFor(const Program& p, float centerRa, float centerDec, float fieldWidth);
bool projectStar(const Projection& pr, float starRa, float starDec, float& x, float& y);

void plotChart(Program& p);

// Hide the crosshair, plotChart, show the crosshair, then the command loop.
Next replotChart(Program& p);
