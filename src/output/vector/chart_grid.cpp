// The coordinate grid of a vector chart: declination and hour circles traced
// through the projection as polylines, and their labels where they leave the
// frame.
#include "output/vector/chart_grid.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "output/vector/ink.h"
#include "output/vector/coordinate_text.h"
#include "output/vector/page_text.h"

namespace {

constexpr double kEdgeLabelSize = 6.5;

// Traces t -> point(t) from t0 to t1 as polylines on the page, refining
// where the line is near the frame until neighbouring points lie within two
// points of each other, and notes where it crosses the frame's edge.
class LineTracer {
 public:
  LineTracer(cairo_t* cr, const Rect& frame, std::vector<GridCrossing>& crossings)
      : cr_(cr),
        frame_(frame),
        near_{frame.x - 24, frame.y - 24, frame.w + 48, frame.h + 48},
        crossings_(crossings) {}

  template <class F>
  void trace(F point, double t0, double t1, int pieces, const std::string& label) {
    label_ = label;
    penDown_ = false;
    PagePoint a{};
    bool aOk = point(t0, a);
    if (aOk) moveTo(a);
    for (int i = 1; i <= pieces; ++i) {
      const double ta = t0 + (t1 - t0) * (i - 1) / pieces;
      const double tb = t0 + (t1 - t0) * i / pieces;
      PagePoint b{};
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
  void refine(F& point, double ta, PagePoint a, double tb, PagePoint b, int depth) {
    const bool bothOff =
        (a.x < near_.x && b.x < near_.x) || (a.x > near_.right() && b.x > near_.right()) ||
        (a.y < near_.y && b.y < near_.y) || (a.y > near_.bottom() && b.y > near_.bottom());
    if (bothOff) {
      penDown_ = false;  // nothing of it can show: the line starts again at b
      return;
    }
    if (depth >= 16) {
      lineTo(a, b);
      return;
    }
    const double tm = (ta + tb) / 2;
    PagePoint m{};
    if (!point(tm, m)) {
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

  void moveTo(const PagePoint& p) {
    cairo_move_to(cr_, p.x, p.y);
    penDown_ = true;
  }

  void lineTo(const PagePoint& a, const PagePoint& b) {
    if (!penDown_) cairo_move_to(cr_, a.x, a.y);
    cairo_line_to(cr_, b.x, b.y);
    penDown_ = true;
    const bool aIn = frame_.contains(a.x, a.y), bIn = frame_.contains(b.x, b.y);
    if (aIn == bIn) return;
    // The short piece crosses one edge: find it and the point on it.
    const PagePoint in = aIn ? a : b, out = aIn ? b : a;
    double best = 2;
    GridCrossing c{{0, 0}, 'T', label_};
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
  std::vector<GridCrossing>& crossings_;
  std::string label_;
  bool penDown_ = false;
};

}  // namespace

std::vector<GridCrossing> drawGridLines(cairo_t* cr, const SkyChart& c) {
  std::vector<GridCrossing> crossings;
  LineTracer tracer(cr, c.frame, crossings);
  const double limit = c.gridLimit * std::numbers::pi / 180;
  const auto stroke = [&](bool main) {
    setInk(cr, main ? kGridMainInk : kGridInk);
    cairo_set_line_width(cr, main ? 0.5 : 0.35);
    cairo_stroke(cr);
  };
  // Hours become radians with the chart's own factor, as the stars' do.
  for (int d = -c.gridLimit; d <= c.gridLimit; d += c.gridStep) {
    const double dec = d * std::numbers::pi / 180;
    tracer.trace([&](double ra, PagePoint& out) { return skyToPage(c, ra, dec, out); }, 0,
                 24 * static_cast<double>(kHoursToRadians), 144, signedDegrees(d));
    stroke(d == 0);
  }
  for (int h = 0; h < 24; ++h) {
    const double ra = h * static_cast<double>(kHoursToRadians);
    tracer.trace([&](double dec, PagePoint& out) { return skyToPage(c, ra, dec, out); }, -limit,
                 limit, 72, std::to_string(h) + "h");
    stroke(h == 0);
  }
  return crossings;
}

void traceSkyCurve(cairo_t* cr, const SkyChart& c,
                   const std::function<bool(double t, double& ra, double& dec)>& sky, double t0,
                   double t1, int pieces) {
  std::vector<GridCrossing> unused;
  LineTracer tracer(cr, c.frame, unused);
  tracer.trace(
      [&](double t, PagePoint& out) {
        double ra = 0, dec = 0;
        return sky(t, ra, dec) && skyToPage(c, ra, dec, out);
      },
      t0, t1, pieces, "");
}

// The grid's labels beside the frame where its lines leave it; a label that
// would overlap another is dropped.
void drawGridLabels(cairo_t* cr, const SkyChart& c, const std::vector<GridCrossing>& crossings,
                    LabelSpace& edges) {
  useFont(cr, kEdgeLabelSize);
  const Rect& f = c.frame;
  for (const GridCrossing& x : crossings) {
    // A crossing at a corner belongs to neither edge.
    if ((x.side == 'T' || x.side == 'B') && (x.at.x < f.x + 4 || x.at.x > f.right() - 4)) continue;
    if ((x.side == 'L' || x.side == 'R') && (x.at.y < f.y + 4 || x.at.y > f.bottom() - 4)) continue;
    const Rect size = textBox(cr, x.label, 0, 0);
    double left = 0, top = 0;
    switch (x.side) {
      case 'T':
        left = x.at.x - size.w / 2;
        top = f.y - 2 - size.h;
        break;
      case 'B':
        left = x.at.x - size.w / 2;
        top = f.bottom() + 2;
        break;
      case 'L':
        left = f.x - 2 - size.w;
        top = x.at.y - size.h / 2;
        break;
      default:
        left = f.right() + 2;
        top = x.at.y - size.h / 2;
        break;
    }
    const Rect box{left, top, size.w, size.h};
    if (!edges.claim(Rect{box.x - 1, box.y, box.w + 2, box.h})) continue;
    showText(cr, x.label, left, baselineBelow(cr, top), kGridMainInk);
  }
}
