// layoutPage: margins and bands, then the orientation that fits the field best.
#include "output/vector/page_layout.h"

#include <algorithm>

namespace {

constexpr double kMargin = 28;  // about 10 mm: inside what any printer can print
constexpr double kTitleBand = 20;
constexpr double kKeyBand = 26;

PageLayout layoutOn(double pageWidth, double pageHeight, double aspect) {
  PageLayout l;
  l.width = pageWidth;
  l.height = pageHeight;
  l.landscape = pageWidth > pageHeight;
  l.title = {kMargin, kMargin, pageWidth - 2 * kMargin, kTitleBand};
  // The room for the frame, inside the edge bands.
  const Rect room{kMargin + kEdgeBand, kMargin + kTitleBand + kEdgeBand,
                  pageWidth - 2 * (kMargin + kEdgeBand),
                  pageHeight - 2 * kMargin - kTitleBand - kKeyBand - 2 * kEdgeBand};
  const double w = std::min(room.w, room.h * aspect);
  const double h = w / aspect;
  l.frame = {room.x + (room.w - w) / 2, room.y + (room.h - h) / 2, w, h};
  l.keys = {kMargin, l.frame.bottom() + kEdgeBand, pageWidth - 2 * kMargin, kKeyBand};
  return l;
}

}  // namespace

PageLayout layoutPage(const Paper& paper, double aspect) {
  const double shortSide = std::min(paper.width, paper.height);
  const double longSide = std::max(paper.width, paper.height);
  const PageLayout landscape = layoutOn(longSide, shortSide, aspect);
  const PageLayout portrait = layoutOn(shortSide, longSide, aspect);
  return portrait.frame.w > landscape.frame.w ? portrait : landscape;
}
