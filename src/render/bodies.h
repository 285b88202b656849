// The Sun, the Moon and the planets on the chart, after the stars.
#pragma once

struct Program;
struct Projection;

// Places every body of the body table with the plot's projection, caches its
// pixel (x, y; -1 when off the map) and draws its glyph. Nothing without an
// observer (the table is empty).
void plotBodies(Program& p, const Projection& pr);

// Draws every body again at its cached pixel (the repaint).
void repaintBodies(Program& p);
