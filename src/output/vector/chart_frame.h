// A chart's frame on a vector page: what the chart shows, where its map
// positions and points of the sky fall on the page, and its stars as placed.
#pragma once

#include <vector>

#include "chart/projection.h"
#include "model/program.h"
#include "output/vector/page_layout.h"

struct SkyChart {
  ScreenGeometry geo;     // the map, in map units (the screen's pixels for a print)
  Projection projection;  // about the chart's centre, over geo
  Rect frame;             // where the map's rectangle lies on the page
  // A map position u lies at frame.x + (u + offset) * unit on the page: the
  // screen's pixel u covers u..u+1, so a print takes offset 0.5 (its centre).
  double unit = 1, offset = 0;
  int magLimit = 60;                  // magnitude x 10 of the faintest star drawn
  bool screenStarsOnly = false;       // only the stars the last plot placed
  int gridStep = 15, gridLimit = 75;  // degrees; gridStep 0: no grid
  bool horizon = false;
  float fieldWidth = 0;  // degrees: the horizon's radius follows it as on the screen
  const std::vector<ChartMarks::Segment>* segments = nullptr;  // screen lines
  bool everyFigure = false;                                    // every record of SKYDRAFT.LIN
  bool legendNames = true;  // full names of the coloured constellations
  bool observer = false;    // the observer's horizon and the bodies (with --observer)
};

struct PagePoint {
  double x, y;
};

struct PlacedStar {
  int index;    // slot in the star table
  double x, y;  // the disc's centre on the page
  double radius;
};

// The paper ring around each disc, in points. A disc's path begins at its
// rightmost point, radius + kDiscRing / 2 from its centre.
inline constexpr double kDiscRing = 0.8;

// A map position of the chart on its page.
PagePoint mapToPage(const SkyChart& c, double u, double v);
// A point of the sky (RA in radians as the chart counts them, declination in
// radians) on the page, through Projection::placeAnywhere; false on the far
// side of the sky or so far off the page that it only matters as "outside".
bool skyToPage(const SkyChart& c, double ra, double dec, PagePoint& out);
// The horizon's radius on the page: the screen's, found as the screen finds
// it (a point 90 degrees from a centre at the pole), scaled.
double horizonRadiusOnPage(const SkyChart& c);
