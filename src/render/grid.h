// The equatorial coordinate grid drawn as single dots over black pixels.
#pragma once

struct Program;

// Declination circles every 15 degrees from +75 to -75 and 24 hour circles,
// projected about the last plot's centre; Space cancels it between circles.
void drawGrid(Program& p);
