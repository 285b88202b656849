// Names on a vector chart: the named stars and the coloured constellations.
#pragma once

#include <string>
#include <vector>

#include "output/vector/chart_frame.h"
#include "output/vector/label_space.h"

typedef struct _cairo cairo_t;
struct Program;

// The name of each named star (SKYDRAFT.NAM, its first line for the star)
// beside its disc, brightest first, at the first of 24 places around it
// that is free in `space`; dropped when none is. A name goes once, by the
// brightest star of its identifier; stars beyond a horizon shown get none.
void drawStarNames(cairo_t* cr, const Program& p, const std::vector<PlacedStar>& stars,
                   LabelSpace& space, const SkyChart& c);

// Each coloured constellation's full name, centred on its stars (or as near
// below or above as is free), in its legend colour.
void drawConstellationNames(cairo_t* cr, const Program& p, const std::vector<PlacedStar>& stars,
                            LabelSpace& space);

// The full name of a constellation from its line of SKYDRAFT.CON, in UTF-8:
// "UMA Ursa Major *" gives "Ursa Major"; empty when none has `abbrev`.
std::string constellationName(const Program& p, const std::string& abbrev);
