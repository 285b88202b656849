// Bodies placed like stars and drawn with their own glyphs.
#include "render/bodies.h"

#include <cmath>

#include "chart/body_glyph.h"
#include "chart/projection.h"
#include "model/program.h"

// Projects each body to a rounded pixel and caches it in the body table, from which repaintBodies
// later redraws without projecting.
void plotBodies(Program& p, const Projection& pr) {
  BodyTable& t = p.bodies;
  for (int i = 1; i <= t.count; ++i) {
    Body& b = t.body[i];
    // Reset first, so a body that fails placement does not keep an earlier plot's pixel and
    // reappear on a repaint.
    b.x = b.y = -1;
    float x = 0, y = 0;
    if (!pr.placeStar(b.ra, std::sin(b.dec), std::cos(b.dec), x, y)) continue;
    b.x = roundToInt16(x);
    b.y = roundToInt16(y);
    drawBodyGlyph(p.screen, b, b.x, b.y);
  }
}

void repaintBodies(Program& p) {
  const BodyTable& t = p.bodies;
  for (int i = 1; i <= t.count; ++i) {
    if (t.body[i].x >= 0) drawBodyGlyph(p.screen, t.body[i], t.body[i].x, t.body[i].y);
  }
}
