// figureStarId and figureKey: how a figure step names its star.
#include "chart/figure_record.h"

std::string figureStarId(const std::string& prefix, const std::string& key) {
  const std::string id = prefix + key;
  if (id == "PEGPEG") return "ALPAND";
  if (id == "LACLAC") return "HR8485";
  return id;
}

std::string figureKey(const std::string& record) {
  const std::string key = record.substr(0, 3);
  return key == "DIP" ? "UMA" : key;
}
