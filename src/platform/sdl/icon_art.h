// SKYDRAFT's icon drawn pixel by pixel at 16, 32 and 48 pixels: a corner of
// the chart (black sky, blue frame and grid, white and yellow stars, a red
// figure from 32 pixels up), in the screen's own palette. The window's icon
// and the PNGs of the icon theme are both made from it.
#pragma once

#include <cstdint>
#include <vector>

struct IconImage {
  int size = 0;                // width and height in pixels
  std::vector<uint32_t> argb;  // size * size pixels, row by row; alpha 0 outside the frame
};

// The three sizes, smallest first.
std::vector<IconImage> iconImages();
