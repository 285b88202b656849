// The crosshair: a red cross drawn into the chart, or the mouse pointer in
// mouse mode. Showing a shown crosshair or hiding a hidden one changes nothing.
#pragma once

struct Program;

void showCrosshair(Program& p);
void hideCrosshair(Program& p);
