// The observer on a vector chart: the horizon traced through altitude 0, the
// bodies drawn as their screen glyphs are, for paper.
#include "output/vector/chart_observer.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "model/program.h"
#include "output/vector/chart_grid.h"
#include "output/vector/ink.h"
#include "output/vector/page_text.h"
#include "platform/place_time.h"

namespace {

constexpr double kBodyRadius = 3.2;  // points
constexpr double kBodyNameSize = 7;

// A body's screen colour as ink on paper: the star inks, and grey and brown
// for Mercury and Saturn.
Ink bodyInk(int colour) {
  if (colour == 7 || colour == 8) return {0.45, 0.45, 0.45};
  if (colour == 6) return {0.55, 0.33, 0.05};
  return starInk(colour);
}

// The Moon lit as its phase: a disc whose lit part (on the Sun's side, right
// while waxing, as the screen draws it) is paper and whose dark part is grey;
// the terminator is a half ellipse r * |1 - 2 * lit| wide.
void drawMoon(cairo_t* cr, const Body& b, double x, double y) {
  const double r = kBodyRadius;
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
  setInk(cr, {0.55, 0.55, 0.55});
  cairo_fill(cr);
  const double side = b.waxing ? 1 : -1;  // towards the Sun
  const double bulge = 1 - 2 * static_cast<double>(b.illuminated);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, side, 1);
  cairo_new_path(cr);
  // The limb on the Sun's side.
  cairo_arc(cr, 0, 0, r, -std::numbers::pi / 2, std::numbers::pi / 2);
  if (std::fabs(bulge) > 1e-3) {
    cairo_save(cr);
    cairo_scale(cr, std::fabs(bulge), 1);
    // Back up the terminator: towards the dark side for a crescent, towards
    // the lit side when more than half is lit.
    if (bulge > 0) {
      cairo_arc_negative(cr, 0, 0, r, std::numbers::pi / 2, -std::numbers::pi / 2);
    } else {
      cairo_arc(cr, 0, 0, r, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
    }
    cairo_restore(cr);
  } else {
    cairo_line_to(cr, 0, -r);
  }
  cairo_close_path(cr);
  cairo_restore(cr);
  setInk(cr, kPaper);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
  setInk(cr, kText);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
}

void drawBody(cairo_t* cr, const Body& b, double x, double y) {
  const Ink ink = bodyInk(b.colour);
  switch (b.glyph) {
    case BodyGlyph::Sun:
      cairo_new_path(cr);
      cairo_arc(cr, x, y, kBodyRadius, 0, 2 * std::numbers::pi);
      setInk(cr, ink);
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k) {
        const double a = k * std::numbers::pi / 2;
        cairo_move_to(cr, x + std::cos(a) * (kBodyRadius + 1), y + std::sin(a) * (kBodyRadius + 1));
        cairo_line_to(cr, x + std::cos(a) * (kBodyRadius + 3), y + std::sin(a) * (kBodyRadius + 3));
      }
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      break;
    case BodyGlyph::Moon:
      drawMoon(cr, b, x, y);
      break;
    case BodyGlyph::Planet:
      cairo_new_path(cr);
      cairo_move_to(cr, x, y - kBodyRadius);
      cairo_line_to(cr, x + kBodyRadius, y);
      cairo_line_to(cr, x, y + kBodyRadius);
      cairo_line_to(cr, x - kBodyRadius, y);
      cairo_close_path(cr);
      setInk(cr, kPaper);
      cairo_fill_preserve(cr);
      setInk(cr, ink);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
      cairo_arc(cr, x, y, 0.8, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
      break;
  }
}

}  // namespace

void skyAbove(const Observer& o, double azimuth, double altitude, double& ra, double& dec) {
  // horizontalOf turned back: the direction (north, east, up) in the frame of
  // the hour angle and the declination.
  const double a = azimuth * kDegreesToRadians, h = altitude * kDegreesToRadians,
               phi = o.place.latitude * kDegreesToRadians;
  const double north = std::cos(h) * std::cos(a), east = std::cos(h) * std::sin(a),
               up = std::sin(h);
  dec = std::asin(north * std::cos(phi) + up * std::sin(phi));
  const double hourAngle = std::atan2(-east, -north * std::sin(phi) + up * std::cos(phi));
  const double hours = o.lastHours - hourAngle / kDegreesToRadians / 15;
  ra = std::fmod(hours + 48, 24) * static_cast<double>(kHoursToRadians);
}

void drawObserverHorizon(cairo_t* cr, const SkyChart& c, const Observer& o) {
  traceSkyCurve(
      cr, c,
      [&](double azimuth, double& ra, double& dec) {
        skyAbove(o, azimuth, 0, ra, dec);
        return true;
      },
      0, 360, 72);
  setInk(cr, kHorizonInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawCompassPoints(cairo_t* cr, const SkyChart& c, const Observer& o, LabelSpace& space) {
  // Each letter a little above the horizon, towards the zenith.
  useFont(cr, 9);
  constexpr struct {
    const char* letter;
    double azimuth;
  } kPoints[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
  for (const auto& point : kPoints) {
    // The first height above the horizon (3 to 9 degrees) where it is free.
    for (int height = 3; height <= 9; height += 2) {
      double ra = 0, dec = 0;
      skyAbove(o, point.azimuth, height, ra, dec);
      PagePoint at{};
      if (!skyToPage(c, ra, dec, at)) break;
      const Rect size = textBox(cr, point.letter, 0, 0);
      const Rect box{at.x - size.w / 2, at.y - size.h / 2, size.w, size.h};
      if (!space.claim(box)) continue;
      showText(cr, point.letter, box.x, baselineBelow(cr, box.y), kHorizonInk);
      break;
    }
  }
}

namespace {

struct PlacedBody {
  const Body* body;
  PagePoint at;
};

// The bodies the chart shows (those on the screen where it shows only
// those), with where they stand on the page.
std::vector<PlacedBody> placedBodies(const Program& p, const SkyChart& c) {
  std::vector<PlacedBody> placed;
  const BodyTable& t = p.bodies;
  for (int i = 1; i <= t.count; ++i) {
    const Body& b = t.body[i];
    if (c.screenStarsOnly && b.x < 0) continue;
    float x = 0, y = 0;
    if (!c.projection.placeStar(b.ra, std::sin(b.dec), std::cos(b.dec), x, y)) continue;
    placed.push_back({&b, mapToPage(c, x, y)});
  }
  return placed;
}

}  // namespace

std::vector<Rect> drawBodies(cairo_t* cr, const Program& p, const SkyChart& c, LabelSpace& space) {
  std::vector<Rect> taken;
  useFont(cr, kBodyNameSize);
  const std::vector<PlacedBody> placed = placedBodies(p, c);
  for (const PlacedBody& pb : placed) {
    const PagePoint at = pb.at;
    drawBody(cr, *pb.body, at.x, at.y);
    const double reach = kBodyRadius + 3;
    const Rect box{at.x - reach, at.y - reach, 2 * reach, 2 * reach};
    space.take(box);
    taken.push_back(box);
  }
  // The names after every glyph, so that no name covers a body.
  for (const PlacedBody& pb : placed) {
    const Body& b = *pb.body;
    const PagePoint at = pb.at;
    const Rect size = textBox(cr, b.name, 0, 0);
    const double gap = kBodyRadius + 3.5;
    const PagePoint tries[] = {{at.x + gap, at.y - size.h / 2},
                               {at.x - gap - size.w, at.y - size.h / 2},
                               {at.x - size.w / 2, at.y - gap - size.h},
                               {at.x - size.w / 2, at.y + gap}};
    for (const PagePoint& tr : tries) {
      if (!space.claim(Rect{tr.x, tr.y, size.w, size.h})) continue;
      showText(cr, b.name, tr.x, baselineBelow(cr, tr.y), bodyInk(b.colour));
      break;
    }
  }
  return taken;
}

std::string observerText(const Observer& o) {
  return placeText(o.place) + "    " + instantText(o.time);
}
