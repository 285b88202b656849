// Names on the stars of cairo's SVG: each star's element gets an id made from
// the star's identifier and a <title> holding the identifier itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct StarElement {
  double x, y;     // where the star's path begins (its first move-to)
  std::string id;  // the star's identifier, as in the catalogue (UTF-8)
};

// The id an identifier is given: "star-" and the identifier with every
// character other than a letter, digit, "-", "_" or "." made "_" ("MU VEL"
// gives "star-MU_VEL"); a later star of the same id takes "-2", "-3", ...
std::string starElementId(std::string_view identifier);

// `svg` (as cairo writes it) with the path of each star named: the path
// outside <defs> whose data begins at a star's point, to 1/100 of a point.
std::string nameStarElements(std::string_view svg, const std::vector<StarElement>& stars);
