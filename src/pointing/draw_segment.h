// DRAW mode segments: straight red lines drawn over black sky only.
#pragma once

struct Program;

// From (drawLastX, drawLastY) to (lineX2, lineY2), both ends included, in
// colour 12 on pixels of colour 0 only; changes neither end point. The caller
// keeps the drawn cross off the screen meanwhile.
void drawSegment(Program& p);
