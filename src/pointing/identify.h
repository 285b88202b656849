// Identification: the star nearest the crosshair among those on the screen,
// found from the positions the last plot cached.
#pragma once

#include "model/next.h"

struct Program;

// FINDSTAR: the nearest star (squared distance below 99999, the lowest index
// on a tie) turns light green, becomes the field centre for the next replot,
// takes the crosshair, extends the DRAW polyline in DRAW mode and is named on
// the status row. When no star qualifies, the status row says so in colour 12
// with a beep, and the crosshair, the centre and the DRAW point stay as they
// were. Continues in the command loop.
Next findStar(Program& p);

// The name line of star foundStar (identifier in colour 10, the rest in 11),
// or its identifier, then the RA/DEC readout of the field centre.
void showStarNames(Program& p);

// The index of the on-screen star nearest (x, y), or 0 when none lies at a
// squared distance below 99999 pixels.
int nearestStar(const Program& p, int x, int y);
