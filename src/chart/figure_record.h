// The figure records of SKYDRAFT.LIN: which star each step of a record names,
// and the walk that joins them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/program.h"

// The identifier a figure step searches: prefix + key, with the two fixed
// substitutions PEGPEG -> ALPAND and LACLAC -> HR8485.
std::string figureStarId(const std::string& prefix, const std::string& key);

// The key a record's steps are searched with: its first three characters,
// "DIP" (the built-in Dipper) read as "UMA".
std::string figureKey(const std::string& record);

// Walks `record` in steps of four characters (separator, three-letter
// prefix) up to "." or its end. Each step's star (figureStarId of the prefix
// and figureKey, its index, 0 for none) goes to `placeOf`, which gives where
// it stands or nullopt to pass it over. With the pen up (`pen` empty) a placed
// star puts it down there (`penDown(at)`); with it down the star is joined
// from the pen (`join(from, to)`) and the pen moves on, or lifts when the
// step's separator is "=". `pen` is left where the walk ended.
template <typename Point, typename PlaceOf, typename PenDown, typename Join>
void walkFigure(const StarTable& stars, const std::string& record, std::optional<Point>& pen,
                PlaceOf&& placeOf, PenDown&& penDown, Join&& join) {
  const std::string key = figureKey(record);
  for (std::size_t pos = 3; pos < record.size() && record[pos] != '.'; pos += 4) {
    const std::optional<Point> at =
        placeOf(stars.indexOf(figureStarId(record.substr(pos + 1, 3), key)));
    if (!at) continue;
    if (!pen) {
      pen = at;
      penDown(*at);
      continue;
    }
    join(*pen, *at);
    pen = at;
    if (record[pos] == '=') pen.reset();
  }
}
