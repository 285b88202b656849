// Constellation colouring: the stars of constAbbrev take the next legend
// colour, and the view is re-centred on them unless colourOnly is 1.
#pragma once

#include "model/next.h"

struct Program;

// Ends in replotChart (re-centred), recolourChart or repaintChart (colour
// only); an abbreviation that matches no star is refused on the status row
// and the constellation list screen follows.
Next matchConstellation(Program& p);
