// Where the parts of a chart page go: the title line, the framed chart with
// room around it for the edge labels, and the band of keys under it.
#pragma once

#include "output/vector/paper.h"

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool contains(double px, double py) const {
    return px >= x && px <= right() && py >= y && py <= bottom();
  }
  bool overlaps(const Rect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
};

struct PageLayout {
  double width = 0, height = 0;  // the page as it lies, points
  bool landscape = false;
  Rect title;  // the title line
  Rect frame;  // the chart's border
  Rect keys;   // the magnitude key and the legend
};

// Room kept around the frame for the grid's labels and the names of the
// neighbouring pages, in points.
inline constexpr double kEdgeBand = 14;

// A chart whose field is `aspect` times as wide as it is tall, as large as it
// fits on `paper`, turned to landscape or portrait, whichever gives the larger
// chart (landscape on a tie), centred in the room left by the bands.
PageLayout layoutPage(const Paper& paper, double aspect);
