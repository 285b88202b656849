// The keys under a vector chart: the magnitude key and the legend.
#pragma once

#include "output/vector/page_layout.h"

typedef struct _cairo cairo_t;
struct Program;

// The magnitude key: one disc of each class drawn, with its range, from the
// left of `band`; returns where it ends.
double drawMagnitudeKey(cairo_t* cr, const Rect& band, int magLimit);
// The coloured constellations of the legend with their full names, from x on.
void drawLegend(cairo_t* cr, const Program& p, const Rect& band, double x);
