// The horizon of an observer whose zenith is the chart centre.
#pragma once

struct Program;

// H: the circle 90 degrees from the centre, the sky outside it blacked out,
// drawing confined to the map from then on. Refused below a width of 180.
void drawHorizon(Program& p);

// With an observer, after drawHorizon: N, E, S and W in the horizon's colour
// just inside the circle (north up, east left, as the chart is drawn).
void drawCompassPoints(Program& p);
