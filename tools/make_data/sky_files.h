// The four bundled data files built from the parsed sources.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bright_star_catalogue.h"

namespace make_data {

inline constexpr int kCatalogueSize = 1600;
inline constexpr int kMaxNameEntries = 200;
inline constexpr int kMaxConstNameEntries = 91;
inline constexpr int kGroupLines = 52;  // lines of one page of the list screen
// A name line is followed on the status row by the 22-column readout, which
// must end before the status fields at column 65.
inline constexpr size_t kMaxNameLine = 42;
// A figure vertex whose star shares its identifier with a brighter star still
// may be drawn to that star when the two lie this close (arc degrees): under
// one pixel at the 90-degree width of a re-centred constellation chart.
inline constexpr double kSamePlaceDeg = 0.12;
inline constexpr double kMatchDeg = 0.1;

struct Summary {
  int stars = 0, figureStars = 0, figureStarsFainterThan5 = 0;
  int nameEntries = 0, namedStarsLeftOut = 0, unknownCharacters = 0;
  int constellations = 0, headings = 0;
  int figures = 0, figureVertices = 0, verticesDropped = 0, chainsDropped = 0;
  std::vector<std::string> droppedDetails;
};

struct SkyFiles {
  std::vector<std::string> dat, nam, con, lin;  // lines, without line ends
};

// Builds all four files; false with a message when the sources do not allow
// it (an unmatched vertex, a group longer than a page, ...).
bool buildSkyFiles(const std::vector<BscStar>& bsc, const nlohmann::json& names,
                   const nlohmann::json& constellations, const nlohmann::json& lines,
                   SkyFiles& out, Summary& summary, std::string& error);

}  // namespace make_data
