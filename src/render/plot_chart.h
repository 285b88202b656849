// The chart drawn from scratch: view correction, stereographic projection of
// every star, the cached screen positions, and what follows the stars.
#pragma once

#include "model/next.h"

struct Program;
struct Projection;

enum class StarCulling { On, Off };

// Projects, caches and draws the stars about `pr` (the positions already
// reset to -1) and counts those placed. With culling, stars StarCull
// finds beyond the screen are skipped before the projection's formula; the
// result is the same, star for star and pixel for pixel, as without it.
void plotStars(Program& p, const Projection& pr, StarCulling culling);

// Corrects the view, clears the screen, projects, caches and draws every star,
// then the status row, legend, grid, pointer and any pending figure.
void plotChart(Program& p);

// Hide the crosshair, plotChart, show the crosshair, then the command loop.
Next replotChart(Program& p);
