// LabelSpace: the taken rectangles indexed by a grid of cells.
#include "output/vector/label_space.h"

#include <cmath>

// Taken rectangles are filed under every 32-point cell they touch, so a label is compared only
// with those sharing a cell with it. Filing and testing both walk cells through forCells, which
// keeps their keys in agreement.
template <class F>
void LabelSpace::forCells(const Rect& r, F f) const {
  const long long x0 = static_cast<long long>(std::floor(r.x / kCell));
  const long long x1 = static_cast<long long>(std::floor(r.right() / kCell));
  const long long y0 = static_cast<long long>(std::floor(r.y / kCell));
  const long long y1 = static_cast<long long>(std::floor(r.bottom() / kCell));
  for (long long cy = y0; cy <= y1; ++cy) {
    // The row takes the upper 32 bits and the column the lower; the mask stops a negative column's
    // sign bits from spilling into the row.
    for (long long cx = x0; cx <= x1; ++cx) f((cy << 32) ^ (cx & 0xFFFFFFFF));
  }
}

void LabelSpace::take(const Rect& r) {
  // Anything far off the page cannot meet a label; it is not indexed.
  if (!r.overlaps(Rect{bounds_.x - kCell, bounds_.y - kCell, bounds_.w + 2 * kCell,
                       bounds_.h + 2 * kCell})) {
    return;
  }
  const int index = static_cast<int>(taken_.size());
  taken_.push_back(r);
  forCells(r, [&](long long key) { cells_[key].push_back(index); });
}

bool LabelSpace::isFree(const Rect& r) const {
  if (r.x < bounds_.x || r.y < bounds_.y || r.right() > bounds_.right() ||
      r.bottom() > bounds_.bottom()) {
    return false;
  }
  bool free = true;
  forCells(r, [&](long long key) {
    // forCells cannot be stopped early, so once an overlap is found the remaining cells return at
    // once.
    if (!free) return;
    const auto it = cells_.find(key);
    if (it == cells_.end()) return;
    for (const int i : it->second) {
      if (taken_[i].overlaps(r)) {
        free = false;
        return;
      }
    }
  });
  return free;
}
