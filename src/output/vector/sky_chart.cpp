// drawSkyChart: the stars placed through the projection and drawn as discs
// with a paper-coloured ring, over the grid and the lines, under the names
// and the horizon.
#include "output/vector/sky_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "chart/figure_record.h"
#include "output/vector/chart_grid.h"
#include "output/vector/chart_names.h"
#include "output/vector/chart_observer.h"
#include "output/vector/ink.h"

namespace {

// Where each star the chart shows lies on the page.
std::vector<PlacedStar> placeStars(const Program& p, const SkyChart& c) {
  const StarTable& s = p.stars;
  std::vector<PlacedStar> placed;
  for (int i = 1; i <= s.starCount; ++i) {
    if (s.starMag[i] > c.magLimit) continue;
    if (c.screenStarsOnly && s.starX[i] < 0) continue;
    float x = 0, y = 0;
    PagePoint at{};
    if (c.projection.placeStar(s.starRa[i], std::sin(s.starDec[i]), std::cos(s.starDec[i]), x, y)) {
      at = mapToPage(c, x, y);
    } else if (c.screenStarsOnly) {
      at = mapToPage(c, s.starX[i], s.starY[i]);  // the view changed since the plot
    } else {
      continue;
    }
    placed.push_back({i, at.x, at.y, discRadius(s.starMag[i])});
  }
  return placed;
}

// The screen's figure and DRAW lines; an end on a star's cached position is
// drawn from the star's exact place.
void drawScreenSegments(cairo_t* cr, const Program& p, const SkyChart& c,
                        const std::vector<PlacedStar>& stars) {
  std::unordered_map<int, PagePoint> atPixel;
  for (const PlacedStar& st : stars) {
    atPixel.emplace(p.stars.starX[st.index] * 4096 + p.stars.starY[st.index],
                    PagePoint{st.x, st.y});
  }
  const auto end = [&](int x, int y) {
    const auto it = atPixel.find(x * 4096 + y);
    return it != atPixel.end() ? it->second : mapToPage(c, x, y);
  };
  for (const ChartMarks::Segment& sg : *c.segments) {
    const PagePoint a = end(sg.x1, sg.y1), b = end(sg.x2, sg.y2);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  setInk(cr, kFigureInk);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
}

// Every figure of the figure file, walked as the chart's figures are (a star
// missing or off the page is passed over), as one path.
void drawEveryFigure(cairo_t* cr, const Program& p, const std::vector<PlacedStar>& stars) {
  std::unordered_map<int, PagePoint> onPage;
  for (const PlacedStar& st : stars) onPage.emplace(st.index, PagePoint{st.x, st.y});
  const auto placeOf = [&](int star) -> std::optional<PagePoint> {
    const auto it = onPage.find(star);
    if (star == 0 || it == onPage.end()) return std::nullopt;
    return it->second;
  };
  const int last = std::min(p.text.figureCount, kFigureCapacity);
  for (int j = 1; j <= last; ++j) {
    const std::string& record = p.text.constLines[j];
    if (record.size() < 3) continue;
    std::optional<PagePoint> pen;
    walkFigure(
        p.stars, record, pen, placeOf, [&](const PagePoint& at) { cairo_move_to(cr, at.x, at.y); },
        [&](const PagePoint&, const PagePoint& to) { cairo_line_to(cr, to.x, to.y); });
    cairo_new_sub_path(cr);
  }
  setInk(cr, kFigureInk);
  cairo_set_line_width(cr, 0.7);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// One path per star, filled and ringed with paper in one operation, so each
// star is one element of an SVG; brightest last, on top.
void drawDiscs(cairo_t* cr, const Program& p, std::vector<PlacedStar>& stars) {
  std::stable_sort(stars.begin(), stars.end(), [&](const PlacedStar& a, const PlacedStar& b) {
    return p.stars.starMag[a.index] > p.stars.starMag[b.index];
  });
  cairo_set_line_width(cr, kDiscRing);
  for (const PlacedStar& st : stars) {
    // The ring is stroked over the disc's outline: half of it lies inside,
    // so the outline is taken half a ring out.
    cairo_new_path(cr);
    cairo_arc(cr, st.x, st.y, st.radius + kDiscRing / 2, 0, 2 * std::numbers::pi);
    setInk(cr, starInk(p.stars.starColor[st.index]));
    cairo_fill_preserve(cr);
    setInk(cr, kPaper);
    cairo_stroke(cr);
  }
}

// The sky 90 degrees from the centre and beyond, greyed like the screen
// blacks it out, and the circle itself.
void drawHorizon(cairo_t* cr, const SkyChart& c) {
  const PagePoint centre = mapToPage(c, c.geo.mapCenterX, c.geo.mapCenterY);
  const double radius = horizonRadiusOnPage(c);
  cairo_new_path(cr);
  cairo_rectangle(cr, c.frame.x, c.frame.y, c.frame.w, c.frame.h);
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setInk(cr, kBelowHorizon);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  setInk(cr, kHorizonInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

Rect discBox(const PlacedStar& st) {
  const double r = st.radius + kDiscRing;
  return {st.x - r, st.y - r, 2 * r, 2 * r};
}

double discRadius(int mag) {
  if (mag < 5) return 3.4;
  if (mag < 15) return 2.8;
  if (mag < 23) return 2.3;
  if (mag < 30) return 1.85;
  if (mag < 40) return 1.45;
  if (mag < 50) return 1.1;
  return 0.8;
}

std::vector<PlacedStar> drawSkyChart(cairo_t* cr, const Program& p, const SkyChart& c,
                                     LabelSpace& edges) {
  cairo_save(cr);
  cairo_rectangle(cr, c.frame.x, c.frame.y, c.frame.w, c.frame.h);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  std::vector<GridCrossing> crossings;
  if (c.gridStep > 0) crossings = drawGridLines(cr, c);

  if (c.observer) drawObserverHorizon(cr, c, p.observer);

  std::vector<PlacedStar> stars = placeStars(p, c);
  if (c.segments != nullptr && !c.segments->empty()) drawScreenSegments(cr, p, c, stars);
  if (c.everyFigure) drawEveryFigure(cr, p, stars);
  drawDiscs(cr, p, stars);

  LabelSpace inside(Rect{c.frame.x + 1, c.frame.y + 1, c.frame.w - 2, c.frame.h - 2});
  for (const PlacedStar& st : stars) inside.take(discBox(st));
  if (c.observer) {
    drawBodies(cr, p, c, inside);
    drawCompassPoints(cr, c, p.observer, inside);
  }
  if (c.legendNames) drawConstellationNames(cr, p, stars, inside);
  drawStarNames(cr, p, stars, inside, c);
  if (c.horizon) drawHorizon(cr, c);
  cairo_restore(cr);

  cairo_rectangle(cr, c.frame.x, c.frame.y, c.frame.w, c.frame.h);
  setInk(cr, kBorderInk);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  drawGridLabels(cr, c, crossings, edges);
  return stars;
}
