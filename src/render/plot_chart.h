// The chart drawn from scratch: view correction, stereographic projection of
// every star, the cached screen positions, and what follows the stars.
#pragma once

#include "model/next.h"

struct Program;

// Corrects the view, clears the screen, projects, caches and draws every star,
// then the status row, legend, grid, pointer and any pending figure.
void plotChart(Program& p);

// Hide the crosshair, plotChart, show the crosshair, then the command loop.
Next replotChart(Program& p);
