// The chart on the screen as a vector page (PDF or SVG): the same field,
// every star where the screen places it, scaled to the paper.
#pragma once

#include <string>
#include <vector>

#include "output/vector/page_layout.h"
#include "output/vector/sky_chart.h"

struct Program;

enum class VectorFormat { Pdf, Svg };

struct VectorPage {
  std::string bytes;  // the document
  PageLayout layout;
  SkyChart chart;                 // how the map lies on the page
  std::vector<PlacedStar> stars;  // every disc drawn
  std::string error;              // set when cairo failed; bytes are then empty
};

// The last plot's field (its centre, the width, the magnitude limit), the
// grid when it is on, the figures and DRAW lines and the horizon the screen
// shows, the colours of the legend; and the names, the keys and a title line.
VectorPage vectorChart(const Program& p, VectorFormat format, const Paper& paper);

// The title line: centre, width, magnitude limit (and with an observer the
// place and the time).
std::string chartTitle(const Program& p);
