// Constellation colouring: the stars of constAbbrev take the next legend
// colour, and the view is re-centred on them unless colourOnly is 1.
#pragma once

#include <vector>

#include "model/next.h"

struct Program;

// Ends in replotChart (re-centred), recolourChart or repaintChart (colour
// only); an abbreviation that matches no star is refused on the status row
// and the constellation list screen follows.
Next matchConstellation(Program& p);

// The RA (hours) a re-centred chart takes for stars at `raHours` (not empty):
// the middle of the smallest arc of the RA circle that holds them all, found
// from the widest gap between neighbours. When that gap is the one across
// 0 h it is (raMin + raMax) / 2; otherwise the middle of the arc from the star
// after the gap round to the star before it, brought into 0..24.
float arcCentreRa(std::vector<float> raHours);
