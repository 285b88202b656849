// One chart drawn on a vector page: the stars as discs sized by magnitude
// class, the grid with its labels at the frame, figures and lines, names,
// the horizon and the border, every point placed by chart/'s Projection.
#pragma once

#include <string>
#include <vector>

#include "model/program.h"
#include "output/vector/chart_frame.h"
#include "output/vector/label_space.h"

typedef struct _cairo cairo_t;

// The disc radius, in points, of a star of magnitude x 10 `mag`: one size per
// class of the screen's glyphs.
double discRadius(int mag);

// Draws `c` on the page. Everything but the edge labels stays inside the
// frame; the edge labels go in `edges` (the room around the frame), beside
// whatever the caller has taken there already. Returns the stars drawn.
std::vector<PlacedStar> drawSkyChart(cairo_t* cr, const Program& p, const SkyChart& c,
                                     LabelSpace& edges);

// The square a disc and its ring take on the page.
Rect discBox(const PlacedStar& st);
