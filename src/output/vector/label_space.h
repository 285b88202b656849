// Room for text on a page: labels are set only where they overlap nothing
// already there (a star's disc or another label), and are dropped otherwise.
#pragma once

#include <unordered_map>
#include <vector>

#include "output/vector/page_layout.h"

class LabelSpace {
 public:
  // Labels must lie wholly inside `bounds`.
  explicit LabelSpace(const Rect& bounds) : bounds_(bounds) {}

  // Marks `r` as taken (a disc, a label or anything text must keep off).
  void take(const Rect& r);
  // True when `r` lies inside the bounds and overlaps nothing taken.
  bool isFree(const Rect& r) const;
  // take(r) when isFree(r); whether it was.
  bool claim(const Rect& r) {
    if (!isFree(r)) return false;
    take(r);
    return true;
  }

 private:
  static constexpr double kCell = 32;  // points per cell of the index
  template <class F>
  void forCells(const Rect& r, F f) const;

  Rect bounds_;
  std::vector<Rect> taken_;
  std::unordered_map<long long, std::vector<int>> cells_;
};
