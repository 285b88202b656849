// figureStarId: a figure step's identifier and its two fixed substitutions.
#include "chart/figure_record.h"

std::string figureStarId(const std::string& prefix, const std::string& key) {
  const std::string id = prefix + key;
  if (id == "PEGPEG") return "ALPAND";
  if (id == "LACLAC") return "HR8485";
  return id;
}
