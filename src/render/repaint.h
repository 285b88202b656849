// The redraw from the positions cached by the last plot, without projecting.
#pragma once

#include "model/next.h"

struct Program;

// Clears the screen and redraws stars, white border, grid (when on), status
// row, legend, crosshair and any pending figure.
Next repaintChart(Program& p);
// The same over the chart already on the screen: no clearing, no grid.
Next recolourChart(Program& p);
