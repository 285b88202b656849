// The stars that may reach the plot's clip window, found from their unit
// vectors with a few products each, so that the projection's trigonometry is
// spent only on them; whole cells of the sky far from the field are passed
// over first.
#pragma once

#include <cstdint>

struct Projection;
struct StarCells;

class StarCull {
 public:
  explicit StarCull(const Projection& pr);

  // Groups stars 1..count, at RA ra[i] (radians) with unit vector
  // (x[i], y[i], z[i]), into `cells`.
  static void group(const float* ra, const float* x, const float* y, const float* z, int count,
                    StarCells& cells);
  // The same stars as one spread cell, at a fraction of the cost: for stars
  // that may not stay long enough for their cells to pay.
  static void listAll(const float* ra, const float* x, const float* y, const float* z, int count,
                      StarCells& cells);

  // Writes to `reachable`, in increasing order, the number of every star of
  // `cells` but those for which placeStar is certain to reject it; returns
  // how many. It needs room for every star. A cell is passed over when it
  // lies wholly beyond a circle about the centre that holds every place the
  // star test below keeps, and far from the point opposite the centre. Each
  // star of the other cells has its place found in the tangent plane, to a
  // margin far beyond the single-precision formula's rounding; stars near
  // the point opposite the centre, where that rounding can land anywhere,
  // are always reachable. So the plot places exactly the stars it would
  // place without the test.
  int reachable(const StarCells& cells, int16_t* reachable) const;

 private:
  // keep[i] = 0 when star i of the `count` given is certain to be rejected;
  // the lists are read, and keep written, up to the next multiple of
  // StarCells::kSlack.
  void markReachable(const float* ra, const float* x, const float* y, const float* z, int count,
                     uint8_t* keep) const;
  // keep[c] = 0 when every star of cell c is certain to be rejected.
  void markCells(const StarCells& cells, uint8_t* keep) const;

  bool enabled_ = false;
  // The centre and the screen's right and up directions on the sphere, each
  // scaled by the projection's factor (2 x pixelScale, and the aspect ratio).
  float cx_ = 0, cy_ = 0, cz_ = 0;
  float rightX_ = 0, rightY_ = 0, rightZ_ = 0;
  float upX_ = 0, upY_ = 0, upZ_ = 0;
  // The window about the map centre, widened by the absolute margin.
  float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  // The star test keeps nothing farther than reach_ (radians) from the
  // centre, but near the opposite point; wide_ when that circle with a
  // cell's radius could reach round the sphere.
  bool wide_ = true;
  float reach_ = 0, cosReach_ = -1, sinReach_ = 0;
};
