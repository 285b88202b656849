// Names on a vector chart: the named stars beside their discs and the
// coloured constellations on their stars, each where it overlaps nothing.
#include "output/vector/chart_names.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "output/vector/ink.h"
#include "output/vector/page_text.h"
#include "platform/code_page_437.h"

namespace {

constexpr double kStarNameSize = 6.5;  // points
constexpr double kConstellationSize = 9;

}  // namespace

// The name of each named star beside its disc, brightest first, at the first
// of eight places around it that overlaps nothing; dropped when none is free.
void drawStarNames(cairo_t* cr, const Program& p, const std::vector<PlacedStar>& stars,
                   LabelSpace& space, const SkyChart& c) {
  std::unordered_map<std::string, std::string> names;
  for (int k = p.text.starNameCount; k >= 1; --k) {
    const std::string& line = p.text.starNames[k];
    if (line.size() <= 7) continue;
    std::string name = line.substr(7);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    if (!name.empty()) names[line.substr(0, 6)] = cp437ToUtf8(name);  // the first line wins
  }
  std::vector<const PlacedStar*> order;
  for (const PlacedStar& st : stars) order.push_back(&st);
  std::stable_sort(order.begin(), order.end(), [&](const PlacedStar* a, const PlacedStar* b) {
    return p.stars.starMag[a->index] < p.stars.starMag[b->index];
  });
  const double horizonRadius =
      c.horizon ? horizonRadiusOnPage(c) : std::numeric_limits<double>::infinity();
  const PagePoint centre = mapToPage(c, c.geo.mapCenterX, c.geo.mapCenterY);
  useFont(cr, kStarNameSize);
  for (const PlacedStar* st : order) {
    auto it = names.find(p.stars.starId[st->index]);
    if (it == names.end() || it->second.empty()) continue;
    const std::string name = std::move(it->second);  // a name once, by its brightest star
    it->second.clear();
    if (std::hypot(st->x - centre.x, st->y - centre.y) > horizonRadius) continue;
    const Rect size = textBox(cr, name, 0, 0);
    // Close beside the disc first, then a little further out.
    std::vector<PagePoint> tries;
    for (const double extra : {0.8, 4.0, 8.0}) {
      const double gap = st->radius + kDiscRing + extra, d = gap * 0.7;
      const PagePoint ring[] = {{st->x + gap, st->y - size.h / 2},
                                {st->x - gap - size.w, st->y - size.h / 2},
                                {st->x + d, st->y - d - size.h},
                                {st->x + d, st->y + d},
                                {st->x - d - size.w, st->y - d - size.h},
                                {st->x - d - size.w, st->y + d},
                                {st->x - size.w / 2, st->y - gap - size.h},
                                {st->x - size.w / 2, st->y + gap}};
      tries.insert(tries.end(), std::begin(ring), std::end(ring));
    }
    for (const PagePoint& t : tries) {
      if (!space.claim(Rect{t.x, t.y, size.w, size.h})) continue;
      showText(cr, name, t.x, baselineBelow(cr, t.y), kLabelInk);
      break;
    }
  }
}

// Each coloured constellation's full name, centred on its stars on the page
// (or as near below or above as is free), in its legend colour.
void drawConstellationNames(cairo_t* cr, const Program& p, const std::vector<PlacedStar>& stars,
                            LabelSpace& space) {
  useFont(cr, kConstellationSize);
  for (int k = 1; k <= kLegendSlots; ++k) {
    const std::string& abbrev = p.text.legendAbbrev[k];
    if (abbrev.size() != 3 || abbrev == "   ") continue;
    const std::string name = constellationName(p, abbrev);
    if (name.empty()) continue;
    double sx = 0, sy = 0;
    int n = 0;
    for (const PlacedStar& st : stars) {
      const std::string& id = p.stars.starId[st.index];
      if (id.size() == 6 && id.compare(3, 3, abbrev) == 0 &&
          p.stars.starColor[st.index] == 15 - k) {
        sx += st.x;
        sy += st.y;
        ++n;
      }
    }
    if (n == 0) continue;
    const Rect size = textBox(cr, name, 0, 0);
    for (const double shift : {0.0, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0}) {
      const Rect box{sx / n - size.w / 2, sy / n - size.h / 2 + shift * size.h, size.w, size.h};
      if (!space.claim(box)) continue;
      showText(cr, name, box.x, baselineBelow(cr, box.y), starInk(15 - k));
      break;
    }
  }
}

std::string constellationName(const Program& p, const std::string& abbrev) {
  for (int k = 1; k <= p.text.constNameCount; ++k) {
    const std::string& line = p.text.constNames[k];
    if (line.compare(0, 3, abbrev) != 0 || line.size() <= 4) continue;
    std::string name = line.substr(4);
    while (!name.empty() && (name.back() == ' ' || name.back() == '*' || name.back() == '\r'))
      name.pop_back();
    return cp437ToUtf8(name);
  }
  return "";
}
