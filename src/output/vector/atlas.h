// The whole sky as an atlas: a key map, then overlapping charts (two polar
// caps and rings of 8, 12 and 8 charts), one page each, in one PDF.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/vector/paper.h"
#include "output/vector/sky_chart.h"

struct Program;

// The part of the sky one chart answers for; its page shows that much and at
// least kAtlasOverlap degrees more on every side.
struct AtlasCell {
  int page = 0;                    // page number in the PDF, from 2
  double raFrom = 0, raTo = 24;    // hours, raFrom < raTo
  double decFrom = 0, decTo = 90;  // degrees
  double centerRa = 0, centerDec = 0;
  bool contains(double raHours, double decDegrees) const;
};

inline constexpr double kAtlasOverlap = 5;  // degrees

// The atlas's charts in page order: the north cap (declination 60 and up),
// 8 charts of 3 hours from +20 to +60, 12 of 2 hours from -20 to +20, 8 from
// -60 to -20, the south cap.
std::vector<AtlasCell> atlasCells();
// The page whose cell holds the point: every point of the sky is in one.
int atlasPageOf(const std::vector<AtlasCell>& cells, double raHours, double decDegrees);

struct AtlasPage {
  AtlasCell cell;
  Rect frame;                     // the chart's border on the page
  std::vector<PlacedStar> stars;  // every disc drawn, inside the frame
  std::vector<int> neighbours;    // the pages its edges name
};

struct Atlas {
  std::string bytes;  // the PDF
  std::vector<AtlasPage> pages;
  std::string error;  // set when cairo failed; bytes are then empty
};

// Every star of the catalogue, every figure and every named star on the
// charts where they fall; `progress` (when set) after each page, with the
// page's number and the count of pages.
Atlas makeAtlas(const Program& p, const Paper& paper,
                const std::function<void(int, int)>& progress = {});
