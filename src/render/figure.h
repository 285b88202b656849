// Constellation figures: segments between the cached screen positions of the
// stars a figure record names.
#pragma once

#include "chart/figure_record.h"

struct Program;

// Draws the figure of constAbbrev in DRAW mode; the caller has set
// drawLastX = -1 (pen up). The key "DIP" draws the built-in figure with the
// stars of "UMA" and leaves constAbbrev = "UMA".
void drawFigure(Program& p);

// The figure a colouring left pending: pen up, drawFigure, figurePending = 0,
// pen up again so that a DRAW segment never starts from a figure.
void drawPendingFigure(Program& p);
