// The keys under a vector chart and how its coordinates are written.
#pragma once

#include <string>

#include "output/vector/page_layout.h"

typedef struct _cairo cairo_t;
struct Program;

// The magnitude key: one disc of each class drawn, with its range, from the
// left of `band`; returns where it ends.
double drawMagnitudeKey(cairo_t* cr, const Rect& band, int magLimit);
// The coloured constellations of the legend with their full names, from x on.
void drawLegend(cairo_t* cr, const Program& p, const Rect& band, double x);

// RA hours as "11h 09m" and declination degrees as "+50° 41'".
std::string raText(double hours);
std::string decText(double degrees);
// Declination degrees as the grid and the atlas label them: "+60°", "0°",
// "–20°" (as many decimals as they have).
std::string signedDegrees(double degrees);
