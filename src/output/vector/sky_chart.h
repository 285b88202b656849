// One chart drawn on a vector page: the stars as discs sized by magnitude
// class, the grid with its labels at the frame, figures and lines, names,
// the horizon and the border, every point placed by chart/'s Projection.
#pragma once

#include <string>
#include <vector>

#include "chart/projection.h"
#include "model/program.h"
#include "output/vector/label_space.h"
#include "output/vector/page_layout.h"

typedef struct _cairo cairo_t;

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
  bool observer = false;    // the observer\'s horizon and the bodies (with --observer)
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

// The disc radius, in points, of a star of magnitude x 10 `mag`: one size per
// class of the screen's glyphs.
double discRadius(int mag);

// Draws `c` on the page. Everything but the edge labels stays inside the
// frame; the edge labels go in `edges` (the room around the frame), beside
// whatever the caller has taken there already. Returns the stars drawn.
std::vector<PlacedStar> drawSkyChart(cairo_t* cr, const Program& p, const SkyChart& c,
                                     LabelSpace& edges);

// A map position of the chart on its page.
PagePoint mapToPage(const SkyChart& c, double u, double v);
// A point of the sky (RA in radians as the chart counts them, declination in
// radians) on the page, through Projection::placeAnywhere; false on the far
// side of the sky or so far off the page that it only matters as "outside".
bool skyToPage(const SkyChart& c, double ra, double dec, PagePoint& out);
// The horizon's radius on the page: the screen's, found as the screen finds
// it (a point 90 degrees from a centre at the pole), scaled.
double horizonRadiusOnPage(const SkyChart& c);
// The square a disc and its ring take on the page.
Rect discBox(const PlacedStar& st);
