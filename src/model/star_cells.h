// The stars grouped into cells of the sphere by their unit vectors, so that
// the plot's cull can pass over whole cells far from the field at once.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kStarCellCapacity = 1600;  // stars, as the catalogue
inline constexpr int kMaxStarCells = 512;

struct StarCells {
  // Cell c's stars are slots begin[c]..begin[c + 1] - 1 of the lists
  // below, in catalogue order. The last of the cellCount cells holds the
  // stars no cell can vouch for (a direction that is not finite, an RA
  // beyond the cull's reach); its centre is not a number, so the cull never
  // passes over it.
  int cellCount = 0;
  int starCount = -1;  // the stars 1..starCount the cells were made of
  bool grouped = false;  // false: all of them in the one spread cell
  // Each cell's centre (a unit vector) and the cosine and sine of the
  // largest angle from it to one of its stars, widened by a margin.
  std::array<float, kMaxStarCells> centreX{}, centreY{}, centreZ{};
  std::array<float, kMaxStarCells> cosRadius{}, sinRadius{};
  float largestRadius = 0;  // radians
  std::array<int16_t, kMaxStarCells + 1> begin{};
  // The stars' RA (radians), unit vector and catalogue number, cell by cell,
  // with room after the last for a block of the cull's star test to run on.
  static constexpr int kSlack = 16;
  std::array<float, kStarCellCapacity + kSlack> ra{}, x{}, y{}, z{};
  std::array<int16_t, kStarCellCapacity> star{};
};
