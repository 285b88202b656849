// drawSkyChart and the keys beside it: grid polylines traced through the
// projection, stars as discs with a paper-coloured ring, names set where they
// overlap nothing.
#include "output/vector/sky_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "chart/figure_record.h"
#include "output/vector/ink.h"
#include "output/vector/page_text.h"
#include "platform/code_page_437.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalo = kDiscRing;
constexpr double kStarNameSize = 6.5;  // points
constexpr double kEdgeLabelSize = 6.5;
constexpr double kConstellationSize = 9;

struct Point {
  double x, y;
};

void setInk(cairo_t* cr, const Ink& ink) { cairo_set_source_rgb(cr, ink.r, ink.g, ink.b); }

// Map units to page points.
struct ToPage {
  const SkyChart& c;
  Point operator()(double u, double v) const {
    return {c.frame.x + (u + c.offset) * c.unit, c.frame.y + (v + c.offset) * c.unit};
  }
};

// The horizon's radius on the page: the screen's, found as the screen finds
// it (a point 90 degrees from a centre at the pole), scaled.
double horizonRadiusOnPage(const SkyChart& c) {
  return Projection::about(c.geo, 0, 90, c.fieldWidth).horizonRadius() * c.unit;
}

// Where a sky position lands on the page; false on the far side of the sky
// or so far off the page that it only matters as "outside".
bool skyToPage(const SkyChart& c, double ra, double dec, Point& out) {
  const float sinDec = std::sin(static_cast<float>(dec));
  const float cosDec = std::cos(static_cast<float>(dec));
  float x = 0, y = 0;
  if (!c.projection.placeAnywhere(static_cast<float>(ra), sinDec, cosDec, x, y)) return false;
  out = ToPage{c}(x, y);
  return std::fabs(out.x) < 1e5 && std::fabs(out.y) < 1e5;
}

// A line of the grid crossing the frame: where, on which side, and its label.
struct Crossing {
  Point at;
  char side;  // 'T', 'B', 'L', 'R'
  std::string label;
};

// Traces t -> point(t) from t0 to t1 as polylines on the page, refining
// where the line is near the frame until neighbouring points lie within two
// points of each other, and notes where it crosses the frame's edge.
class LineTracer {
 public:
  LineTracer(cairo_t* cr, const Rect& frame, std::vector<Crossing>& crossings)
      : cr_(cr), frame_(frame), near_{frame.x - 24, frame.y - 24, frame.w + 48, frame.h + 48},
        crossings_(crossings) {}

  template <class F>
  void trace(F point, double t0, double t1, int pieces, const std::string& label) {
    label_ = label;
    penDown_ = false;
    Point a{};
    bool aOk = point(t0, a);
    if (aOk) moveTo(a);
    for (int i = 1; i <= pieces; ++i) {
      const double ta = t0 + (t1 - t0) * (i - 1) / pieces;
      const double tb = t0 + (t1 - t0) * i / pieces;
      Point b{};
      const bool bOk = point(tb, b);
      if (aOk && bOk) {
        refine(point, ta, a, tb, b, 0);
      } else if (bOk) {
        moveTo(b);
      } else {
        penDown_ = false;
      }
      a = b;
      aOk = bOk;
    }
  }

 private:
  // Halves the piece from a to b until its middle lies within 0.1 points of
  // the chord (the line is then drawn straight); pieces wholly beyond one
  // side of the frame are left out.
  template <class F>
  void refine(F& point, double ta, Point a, double tb, Point b, int depth) {
    const bool bothOff = (a.x < near_.x && b.x < near_.x) || (a.x > near_.right() && b.x > near_.right()) ||
                         (a.y < near_.y && b.y < near_.y) ||
                         (a.y > near_.bottom() && b.y > near_.bottom());
    if (bothOff) {
      penDown_ = false;  // nothing of it can show: the line starts again at b
      return;
    }
    if (depth >= 16) {
      lineTo(a, b);
      return;
    }
    const double tm = (ta + tb) / 2;
    Point m{};
    if (!point(tm, m)) {
      penDown_ = false;
      moveTo(b);
      return;
    }
    const double bend = std::hypot(m.x - (a.x + b.x) / 2, m.y - (a.y + b.y) / 2);
    if (bend < 0.1 && std::hypot(b.x - a.x, b.y - a.y) < 200) {
      lineTo(a, b);
      return;
    }
    refine(point, ta, a, tm, m, depth + 1);
    refine(point, tm, m, tb, b, depth + 1);
  }

  void moveTo(const Point& p) {
    cairo_move_to(cr_, p.x, p.y);
    penDown_ = true;
  }

  void lineTo(const Point& a, const Point& b) {
    if (!penDown_) cairo_move_to(cr_, a.x, a.y);
    cairo_line_to(cr_, b.x, b.y);
    penDown_ = true;
    const bool aIn = frame_.contains(a.x, a.y), bIn = frame_.contains(b.x, b.y);
    if (aIn == bIn) return;
    // The short piece crosses one edge: find it and the point on it.
    const Point in = aIn ? a : b, out = aIn ? b : a;
    double best = 2;
    Crossing c{{0, 0}, 'T', label_};
    const auto consider = [&](double t, char side) {
      if (t >= 0 && t <= 1 && t < best) {
        best = t;
        c.side = side;
        c.at = {in.x + (out.x - in.x) * t, in.y + (out.y - in.y) * t};
      }
    };
    if (out.y < frame_.y) consider((frame_.y - in.y) / (out.y - in.y), 'T');
    if (out.y > frame_.bottom()) consider((frame_.bottom() - in.y) / (out.y - in.y), 'B');
    if (out.x < frame_.x) consider((frame_.x - in.x) / (out.x - in.x), 'L');
    if (out.x > frame_.right()) consider((frame_.right() - in.x) / (out.x - in.x), 'R');
    if (best <= 1) crossings_.push_back(c);
  }

  cairo_t* cr_;
  Rect frame_, near_;
  std::vector<Crossing>& crossings_;
  std::string label_;
  bool penDown_ = false;
};

std::string signedDegrees(int degrees) {
  if (degrees == 0) return "0°";
  return (degrees > 0 ? "+" : kMinus) + std::to_string(std::abs(degrees)) + "°";
}

void drawGrid(cairo_t* cr, const SkyChart& c, std::vector<Crossing>& crossings) {
  LineTracer tracer(cr, c.frame, crossings);
  const double limit = c.gridLimit * kPi / 180;
  const auto stroke = [&](bool main) {
    setInk(cr, main ? kGridMainInk : kGridInk);
    cairo_set_line_width(cr, main ? 0.5 : 0.35);
    cairo_stroke(cr);
  };
  // Hours become radians with the chart's own factor, as the stars' do.
  for (int d = -c.gridLimit; d <= c.gridLimit; d += c.gridStep) {
    const double dec = d * kPi / 180;
    tracer.trace([&](double ra, Point& out) { return skyToPage(c, ra, dec, out); }, 0,
                 24 * static_cast<double>(kHoursToRadians), 144, signedDegrees(d));
    stroke(d == 0);
  }
  for (int h = 0; h < 24; ++h) {
    const double ra = h * static_cast<double>(kHoursToRadians);
    tracer.trace([&](double dec, Point& out) { return skyToPage(c, ra, dec, out); }, -limit, limit,
                 72, std::to_string(h) + "h");
    stroke(h == 0);
  }
}

// The grid's labels beside the frame where its lines leave it; a label that
// would overlap another is dropped.
void drawEdgeLabels(cairo_t* cr, const SkyChart& c, const std::vector<Crossing>& crossings,
                    LabelSpace& edges) {
  useFont(cr, kEdgeLabelSize);
  const Rect& f = c.frame;
  for (const Crossing& x : crossings) {
    // A crossing at a corner belongs to neither edge.
    if ((x.side == 'T' || x.side == 'B') && (x.at.x < f.x + 4 || x.at.x > f.right() - 4)) continue;
    if ((x.side == 'L' || x.side == 'R') && (x.at.y < f.y + 4 || x.at.y > f.bottom() - 4)) continue;
    const Rect size = textBox(cr, x.label, 0, 0);
    double left = 0, top = 0;
    switch (x.side) {
      case 'T': left = x.at.x - size.w / 2; top = f.y - 2 - size.h; break;
      case 'B': left = x.at.x - size.w / 2; top = f.bottom() + 2; break;
      case 'L': left = f.x - 2 - size.w; top = x.at.y - size.h / 2; break;
      default: left = f.right() + 2; top = x.at.y - size.h / 2; break;
    }
    const Rect box{left, top, size.w, size.h};
    if (!edges.claim(Rect{box.x - 1, box.y, box.w + 2, box.h})) continue;
    showText(cr, x.label, left, baselineBelow(cr, top), kGridMainInk);
  }
}

// Where each star the chart shows lies on the page.
std::vector<PlacedStar> placeStars(const Program& p, const SkyChart& c) {
  const StarTable& s = p.stars;
  std::vector<PlacedStar> placed;
  const ToPage toPage{c};
  for (int i = 1; i <= s.starCount; ++i) {
    if (s.starMag[i] > c.magLimit) continue;
    if (c.screenStarsOnly && s.starX[i] < 0) continue;
    float x = 0, y = 0;
    Point at{};
    if (c.projection.placeStar(s.starRa[i], std::sin(s.starDec[i]), std::cos(s.starDec[i]), x, y)) {
      at = toPage(x, y);
    } else if (c.screenStarsOnly) {
      at = toPage(s.starX[i], s.starY[i]);  // the view changed since the plot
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
  std::unordered_map<int, Point> atPixel;
  for (const PlacedStar& st : stars) {
    atPixel.emplace(p.stars.starX[st.index] * 4096 + p.stars.starY[st.index], Point{st.x, st.y});
  }
  const ToPage toPage{c};
  const auto end = [&](int x, int y) {
    const auto it = atPixel.find(x * 4096 + y);
    return it != atPixel.end() ? it->second : toPage(x, y);
  };
  for (const ChartMarks::Segment& sg : *c.segments) {
    const Point a = end(sg.x1, sg.y1), b = end(sg.x2, sg.y2);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  setInk(cr, kFigureInk);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
}

// Every figure of the figure file, walked as the chart's figures are: "-"
// joins, "=" joins then lifts the pen, a star missing or off the page is
// passed over.
void drawEveryFigure(cairo_t* cr, const Program& p, const std::vector<PlacedStar>& stars) {
  std::unordered_map<int, Point> onPage;
  for (const PlacedStar& st : stars) onPage.emplace(st.index, Point{st.x, st.y});
  const int last = std::min(p.text.figureCount, kFigureCapacity);
  for (int j = 1; j <= last; ++j) {
    const std::string& record = p.text.constLines[j];
    if (record.size() < 3) continue;
    std::string key = record.substr(0, 3);
    if (key == "DIP") key = "UMA";
    bool penDown = false;
    for (std::size_t pos = 3; pos < record.size() && record[pos] != '.'; pos += 4) {
      const int star = p.stars.indexOf(figureStarId(record.substr(pos + 1, 3), key));
      const auto it = onPage.find(star);
      if (star == 0 || it == onPage.end()) continue;
      if (!penDown) {
        cairo_move_to(cr, it->second.x, it->second.y);
        penDown = true;
        continue;
      }
      cairo_line_to(cr, it->second.x, it->second.y);
      if (record[pos] == '=') penDown = false;
    }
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
  cairo_set_line_width(cr, kHalo);
  for (const PlacedStar& st : stars) {
    // The ring is stroked over the disc's outline: half of it lies inside,
    // so the outline is taken half a ring out.
    cairo_new_path(cr);
    cairo_arc(cr, st.x, st.y, st.radius + kHalo / 2, 0, 2 * kPi);
    setInk(cr, starInk(p.stars.starColor[st.index]));
    cairo_fill_preserve(cr);
    setInk(cr, kPaper);
    cairo_stroke(cr);
  }
}

Rect discBox(const PlacedStar& st) {
  const double r = st.radius + kHalo;
  return {st.x - r, st.y - r, 2 * r, 2 * r};
}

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
  const Point centre = ToPage{c}(c.geo.mapCenterX, c.geo.mapCenterY);
  useFont(cr, kStarNameSize);
  for (const PlacedStar* st : order) {
    auto it = names.find(p.stars.starId[st->index]);
    if (it == names.end() || it->second.empty()) continue;
    const std::string name = std::move(it->second);  // a name once, by its brightest star
    it->second.clear();
    if (std::hypot(st->x - centre.x, st->y - centre.y) > horizonRadius) continue;
    const Rect size = textBox(cr, name, 0, 0);
    // Close beside the disc first, then a little further out.
    std::vector<Point> tries;
    for (const double extra : {0.8, 4.0, 8.0}) {
      const double gap = st->radius + kHalo + extra, d = gap * 0.7;
      const Point ring[] = {{st->x + gap, st->y - size.h / 2},
                            {st->x - gap - size.w, st->y - size.h / 2},
                            {st->x + d, st->y - d - size.h},
                            {st->x + d, st->y + d},
                            {st->x - d - size.w, st->y - d - size.h},
                            {st->x - d - size.w, st->y + d},
                            {st->x - size.w / 2, st->y - gap - size.h},
                            {st->x - size.w / 2, st->y + gap}};
      tries.insert(tries.end(), std::begin(ring), std::end(ring));
    }
    for (const Point& t : tries) {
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
      if (id.size() == 6 && id.compare(3, 3, abbrev) == 0 && p.stars.starColor[st.index] == 15 - k) {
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

// The sky 90 degrees from the centre and beyond, greyed like the screen
// blacks it out, and the circle itself.
void drawHorizon(cairo_t* cr, const SkyChart& c) {
  const Point centre = ToPage{c}(c.geo.mapCenterX, c.geo.mapCenterY);
  const double radius = horizonRadiusOnPage(c);
  cairo_new_path(cr);
  cairo_rectangle(cr, c.frame.x, c.frame.y, c.frame.w, c.frame.h);
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * kPi);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setInk(cr, kBelowHorizon);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * kPi);
  setInk(cr, kHorizonInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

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

  std::vector<Crossing> crossings;
  if (c.gridStep > 0) drawGrid(cr, c, crossings);

  std::vector<PlacedStar> stars = placeStars(p, c);
  if (c.segments != nullptr && !c.segments->empty()) drawScreenSegments(cr, p, c, stars);
  if (c.everyFigure) drawEveryFigure(cr, p, stars);
  drawDiscs(cr, p, stars);

  LabelSpace inside(Rect{c.frame.x + 1, c.frame.y + 1, c.frame.w - 2, c.frame.h - 2});
  for (const PlacedStar& st : stars) inside.take(discBox(st));
  if (c.legendNames) drawConstellationNames(cr, p, stars, inside);
  drawStarNames(cr, p, stars, inside, c);
  if (c.horizon) drawHorizon(cr, c);
  cairo_restore(cr);

  cairo_rectangle(cr, c.frame.x, c.frame.y, c.frame.w, c.frame.h);
  setInk(cr, kBorderInk);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  drawEdgeLabels(cr, c, crossings, edges);
  return stars;
}

double drawMagnitudeKey(cairo_t* cr, const Rect& band, int magLimit) {
  static const struct {
    int mag;  // a magnitude x 10 of the class
    const char* range;
  } kClasses[] = {{4, "< 0.5"},   {5, "0.5\u20131.4"}, {15, "1.5\u20132.2"}, {23, "2.3\u20132.9"},
                  {30, "3.0\u20133.9"}, {40, "4.0\u20134.9"}, {50, "5.0 +"}};
  useFont(cr, 7);
  const double mid = band.y + band.h / 2;
  double x = band.x;
  showText(cr, "Magnitude", x, mid + 2.5, kText);
  x += textBox(cr, "Magnitude", 0, 0).w + 8;
  for (const auto& cls : kClasses) {
    if (cls.mag > magLimit && cls.mag != 4) break;
    const double r = discRadius(cls.mag);
    cairo_new_path(cr);
    cairo_arc(cr, x + r, mid, r, 0, 2 * kPi);
    setInk(cr, starInk(15));
    cairo_fill(cr);
    x += 2 * r + 3;
    showText(cr, cls.range, x, mid + 2.5, kText);
    x += textBox(cr, cls.range, 0, 0).w + 9;
  }
  return x;
}

void drawLegend(cairo_t* cr, const Program& p, const Rect& band, double x) {
  useFont(cr, 7);
  const double mid = band.y + band.h / 2;
  for (int k = 1; k <= kLegendSlots; ++k) {
    const std::string& abbrev = p.text.legendAbbrev[k];
    if (abbrev.size() != 3 || abbrev == "   ") continue;
    std::string name = constellationName(p, abbrev);
    const std::string text = cp437ToUtf8(abbrev) + (name.empty() ? "" : " " + name);
    const Rect size = textBox(cr, text, 0, 0);
    if (x + 10 + size.w > band.right()) break;
    cairo_new_path(cr);
    cairo_arc(cr, x + 3, mid, 3, 0, 2 * kPi);
    setInk(cr, starInk(15 - k));
    cairo_fill(cr);
    showText(cr, text, x + 8, mid + 2.5, starInk(15 - k));
    x += 8 + size.w + 10;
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

std::string raText(double hours) {
  long minutes = std::lround(hours * 60);
  minutes = ((minutes % 1440) + 1440) % 1440;
  char text[32];
  std::snprintf(text, sizeof text, "%ldh %02ldm", minutes / 60, minutes % 60);
  return text;
}

std::string decText(double degrees) {
  const long arcminutes = std::lround(std::fabs(degrees) * 60);
  char text[48];
  std::snprintf(text, sizeof text, "%s%ld\u00B0 %02ld'", degrees < 0 && arcminutes > 0 ? kMinus : "+",
                arcminutes / 60, arcminutes % 60);
  return text;
}
