// makeAtlas: the cells of the sky, each chart framed to hold its cell and the
// overlap, the names of the pages beyond each edge, and the key map.
#include "output/vector/atlas.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/program.h"
#include "output/vector/cairo_bytes.h"
#include "output/vector/coordinate_text.h"
#include "output/vector/ink.h"
#include "output/vector/page_keys.h"
#include "output/vector/page_text.h"

namespace {

double normalHours(double h) {
  h = std::fmod(h, 24);
  return h < 0 ? h + 24 : h;
}

std::string hoursText(double h) {
  char text[16];
  std::snprintf(text, sizeof text, "%gh", h);
  return text;
}

// A point of the sky in the projection's units about the cell's centre, one
// unit per radian near the centre.
bool unitPlace(const Projection& unit, double raHours, double decDegrees, double& x, double& y) {
  const float dec = static_cast<float>(decDegrees * kDegreesToRadians);
  float fx = 0, fy = 0;
  if (!unit.placeAnywhere(static_cast<float>(raHours) * kHoursToRadians, std::sin(dec),
                          std::cos(dec), fx, fy)) {
    return false;
  }
  x = fx;
  y = fy;
  return true;
}

// The sky a cell's chart must show: the cell and the overlap around it. Its
// outline, sampled, in the unit projection; returns the bounding box.
Rect extentOf(const AtlasCell& cell, const Projection& unit) {
  const double decFrom = std::max(-90.0, cell.decFrom - kAtlasOverlap);
  const double decTo = std::min(90.0, cell.decTo + kAtlasOverlap);
  std::vector<std::pair<double, double>> outline;  // hours, degrees
  if (cell.decTo >= 90 || cell.decFrom <= -90) {
    const double rim = cell.decTo >= 90 ? decFrom : decTo;
    for (int k = 0; k < 96; ++k) outline.emplace_back(k * 0.25, rim);
  } else {
    // An overlap of so many degrees along the parallel nearest the pole.
    const double poleward = std::max(std::fabs(decFrom), std::fabs(decTo));
    const double margin = kAtlasOverlap / std::cos(poleward * kDegreesToRadians) / 15;
    const double raFrom = cell.raFrom - margin, raTo = cell.raTo + margin;
    constexpr int kSteps = 24;
    for (int k = 0; k <= kSteps; ++k) {
      const double t = static_cast<double>(k) / kSteps;
      outline.emplace_back(raFrom + (raTo - raFrom) * t, decFrom);
      outline.emplace_back(raFrom + (raTo - raFrom) * t, decTo);
      outline.emplace_back(raFrom, decFrom + (decTo - decFrom) * t);
      outline.emplace_back(raTo, decFrom + (decTo - decFrom) * t);
    }
  }
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& [ra, dec] : outline) {
    double x = 0, y = 0;
    if (!unitPlace(unit, ra, dec, x, y)) continue;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The chart of one cell framed on its page: the projection's map is the
// frame itself, one map unit a point, placed so that the extent fills it.
SkyChart chartOf(const AtlasCell& cell, const Paper& paper, PageLayout& layout) {
  // A map centred on the origin and a field of scaleDegrees x mapWidth
  // degrees: one unit per radian.
  ScreenGeometry origin;
  origin.mapCenterX = origin.mapCenterY = 0;
  const Projection unit =
      Projection::about(origin, static_cast<float>(cell.centerRa),
                        static_cast<float>(cell.centerDec), origin.scaleDegrees * origin.mapWidth);
  const Rect extent = extentOf(cell, unit);
  layout = layoutPage(paper, extent.w / extent.h);
  const double scale = layout.frame.w / extent.w;  // points per radian

  SkyChart c;
  c.geo.mapWidth = static_cast<float>(layout.frame.w);
  c.geo.mapHeight = static_cast<float>(layout.frame.h);
  c.geo.mapCenterX = static_cast<float>(-extent.x * scale);
  c.geo.mapCenterY = static_cast<float>(-extent.y * scale);
  const float fieldWidth = static_cast<float>(c.geo.scaleDegrees * layout.frame.w / scale);
  c.projection = Projection::about(c.geo, static_cast<float>(cell.centerRa),
                                   static_cast<float>(cell.centerDec), fieldWidth);
  c.frame = layout.frame;
  c.unit = 1;
  c.offset = 0;
  c.magLimit = INT16_MAX;
  c.gridStep = 10;
  c.gridLimit = 80;
  c.everyFigure = true;
  c.legendNames = false;
  return c;
}

// The pages beyond one edge of the chart, found from the sky just outside it.
std::vector<int> pagesBeyond(const SkyChart& c, const std::vector<AtlasCell>& cells, char side,
                             int self) {
  std::vector<int> pages;
  const Rect& f = c.frame;
  for (int k = 1; k <= 5; ++k) {
    const double t = k / 6.0;
    double x = 0, y = 0;  // map units: points from the frame's corner
    switch (side) {
      case 'T':
        x = f.w * t;
        y = -6;
        break;
      case 'B':
        x = f.w * t;
        y = f.h + 6;
        break;
      case 'L':
        x = -6;
        y = f.h * t;
        break;
      default:
        x = f.w + 6;
        y = f.h * t;
        break;
    }
    double ra = 0, dec = 0;
    c.projection.skyAt(x, y, ra, dec);
    const int page =
        atlasPageOf(cells, ra / static_cast<double>(kHoursToRadians), dec / kDegreesToRadians);
    if (page != self && std::find(pages.begin(), pages.end(), page) == pages.end()) {
      pages.push_back(page);
    }
  }
  return pages;
}

// "▲ page 7" above the frame, "▼ page 7" below, and turned along the sides
// with the arrow pointing out; taken in `edges` before the grid's labels.
void nameNeighbours(cairo_t* cr, const SkyChart& c, const std::vector<int>& pages, char side,
                    LabelSpace& edges) {
  if (pages.empty()) return;
  std::string text = "page";
  if (pages.size() > 1) text += "s";
  for (std::size_t i = 0; i < pages.size(); ++i)
    text += (i ? ", " : " ") + std::to_string(pages[i]);
  useFont(cr, 7.5);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  constexpr double kArrow = 8;  // the arrow and its gap before the text
  const double w = kArrow + textBox(cr, text, 0, 0).w, h = fe.ascent + fe.descent;
  const Rect& f = c.frame;
  const double cx = f.x + f.w / 2, cy = f.y + f.h / 2;
  cairo_save(cr);
  switch (side) {
    case 'T':
      edges.take({cx - w / 2, f.y - 2 - h, w, h});
      cairo_translate(cr, cx - w / 2, f.y - 2 - fe.descent);
      break;
    case 'B':
      edges.take({cx - w / 2, f.bottom() + 2, w, h});
      cairo_translate(cr, cx - w / 2, f.bottom() + 2 + fe.ascent);
      break;
    case 'L':
      edges.take({f.x - 2 - h, cy - w / 2, h, w});
      cairo_translate(cr, f.x - 2 - fe.descent, cy + w / 2);
      cairo_rotate(cr, -std::numbers::pi / 2);
      break;
    default:
      edges.take({f.right() + 2, cy - w / 2, h, w});
      cairo_translate(cr, f.right() + 2 + fe.descent, cy - w / 2);
      cairo_rotate(cr, std::numbers::pi / 2);
      break;
  }
  // The arrow points away from the chart: up in the text's own frame, which
  // the turn makes outwards along the sides; down under the chart.
  const double tip = side == 'B' ? -0.5 : -fe.ascent * 0.8,
               base = side == 'B' ? -fe.ascent * 0.8 : -0.5;
  cairo_move_to(cr, 0, base);
  cairo_line_to(cr, 5.5, base);
  cairo_line_to(cr, 2.75, tip);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, kText.r, kText.g, kText.b);
  cairo_fill(cr);
  showText(cr, text, kArrow, 0, kText);
  cairo_restore(cr);
}

std::string cellText(const AtlasCell& cell) {
  const std::string decs =
      "Dec " + signedDegrees(cell.decFrom) + " to " + signedDegrees(cell.decTo);
  if (cell.decTo >= 90) return "the north polar cap, " + decs;
  if (cell.decFrom <= -90) return "the south polar cap, " + decs;
  return "RA " + hoursText(cell.raFrom) + " to " + hoursText(cell.raTo) + ", " + decs;
}

// Page 1: the whole sky in RA and declination, each cell outlined with its
// page number, over the brighter stars.
void drawKeyMap(cairo_t* cr, const Program& p, const Paper& paper,
                const std::vector<AtlasCell>& cells, int pageCount) {
  const PageLayout layout = layoutPage(paper, 2.0);
  cairo_pdf_surface_set_size(cairo_get_target(cr), layout.width, layout.height);
  const Rect& f = layout.frame;
  // East on the left, as on the charts.
  const auto xOf = [&](double raHours) { return f.x + (24 - raHours) / 24 * f.w; };
  const auto yOf = [&](double dec) { return f.y + (90 - dec) / 180 * f.h; };
  useFont(cr, 11);
  showText(cr,
           "SKYDRAFT sky atlas    " + std::to_string(pageCount) + " pages: this key and " +
               std::to_string(cells.size()) + " charts",
           layout.title.x, baselineBelow(cr, layout.title.y), kText);

  cairo_set_line_width(cr, 0.35);
  for (int h = 0; h <= 24; h += 2) {
    cairo_move_to(cr, xOf(h), f.y);
    cairo_line_to(cr, xOf(h), f.bottom());
  }
  for (int d = -60; d <= 60; d += 30) {
    cairo_move_to(cr, f.x, yOf(d));
    cairo_line_to(cr, f.right(), yOf(d));
  }
  cairo_set_source_rgb(cr, kGridInk.r, kGridInk.g, kGridInk.b);
  cairo_stroke(cr);
  useFont(cr, 6.5);
  for (int h = 0; h <= 24; h += 2) {
    const std::string t = hoursText(h);
    showText(cr, t, xOf(h) - textBox(cr, t, 0, 0).w / 2, f.bottom() + 9, kGridMainInk);
  }
  for (int d = -90; d <= 90; d += 30) {
    const std::string t = signedDegrees(d);
    showText(cr, t, f.x - 3 - textBox(cr, t, 0, 0).w, yOf(d) + 2.3, kGridMainInk);
  }

  for (int i = 1; i <= p.stars.starCount; ++i) {
    if (p.stars.starMag[i] >= 45) continue;
    const double x = xOf(p.stars.starRa[i] / kHoursToRadians);
    const double y = yOf(p.stars.starDec[i] / kDegreesToRadians);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, discRadius(p.stars.starMag[i]) * 0.6, 0, 2 * std::numbers::pi);
  }
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_fill(cr);

  cairo_set_line_width(cr, 0.8);
  for (const AtlasCell& cell : cells) {
    const double x0 = xOf(cell.raTo), y0 = yOf(cell.decTo);
    const double x1 = xOf(cell.raFrom), y1 = yOf(cell.decFrom);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_set_source_rgb(cr, kBorderInk.r, kBorderInk.g, kBorderInk.b);
    cairo_stroke(cr);
    useFont(cr, 12);
    const std::string t = std::to_string(cell.page);
    const Rect box = textBox(cr, t, 0, 0);
    showText(cr, t, (x0 + x1 - box.w) / 2, (y0 + y1) / 2 + box.h / 3, kFigureInk);
  }
  useFont(cr, 7);
  showText(cr,
           "Each chart shows its part of the sky and at least 5\u00B0 more on every side; "
           "the edges of a chart name the pages that go on from there.",
           layout.keys.x, layout.keys.y + 10, kText);
}

}  // namespace

bool AtlasCell::contains(double raHours, double decDegrees) const {
  const double h = normalHours(raHours);
  const bool inDec = decDegrees >= decFrom && (decDegrees < decTo || decTo >= 90);
  return inDec && h >= raFrom && h < raTo;
}

std::vector<AtlasCell> atlasCells() {
  std::vector<AtlasCell> cells;
  const auto add = [&](double raFrom, double raTo, double decFrom, double decTo, double ra,
                       double dec) {
    cells.push_back({static_cast<int>(cells.size()) + 2, raFrom, raTo, decFrom, decTo, ra, dec});
  };
  add(0, 24, 60, 90, 0, 90);
  for (int k = 0; k < 8; ++k) add(3 * k, 3 * k + 3, 20, 60, 3 * k + 1.5, 40);
  for (int k = 0; k < 12; ++k) add(2 * k, 2 * k + 2, -20, 20, 2 * k + 1, 0);
  for (int k = 0; k < 8; ++k) add(3 * k, 3 * k + 3, -60, -20, 3 * k + 1.5, -40);
  add(0, 24, -90, -60, 0, -90);
  return cells;
}

int atlasPageOf(const std::vector<AtlasCell>& cells, double raHours, double decDegrees) {
  for (const AtlasCell& c : cells) {
    if (c.contains(raHours, decDegrees)) return c.page;
  }
  return cells.empty() ? 0 : cells.back().page;
}

Atlas makeAtlas(const Program& p, const Paper& paper,
                const std::function<void(int, int)>& progress) {
  Atlas atlas;
  const std::vector<AtlasCell> cells = atlasCells();
  const int pageCount = static_cast<int>(cells.size()) + 1;
  std::string bytes;
  cairo_surface_t* surface = pdfSurfaceInto(bytes, paper.width, paper.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "SKYDRAFT sky atlas");
  cairo_t* cr = cairo_create(surface);

  drawKeyMap(cr, p, paper, cells, pageCount);
  cairo_show_page(cr);
  if (progress) progress(1, pageCount);

  int faintest = 0;
  for (int i = 1; i <= p.stars.starCount; ++i)
    faintest = std::max<int>(faintest, p.stars.starMag[i]);
  for (const AtlasCell& cell : cells) {
    PageLayout layout;
    const SkyChart c = chartOf(cell, paper, layout);
    cairo_pdf_surface_set_size(surface, layout.width, layout.height);
    useFont(cr, 11);
    showText(cr,
             "SKYDRAFT sky atlas    page " + std::to_string(cell.page) + " of " +
                 std::to_string(pageCount) + "    " + cellText(cell),
             layout.title.x, baselineBelow(cr, layout.title.y), kText);
    LabelSpace edges(Rect{0, 0, layout.width, layout.height});
    AtlasPage page{cell, c.frame, {}, {}};
    for (const char side : {'T', 'B', 'L', 'R'}) {
      const std::vector<int> beyond = pagesBeyond(c, cells, side, cell.page);
      nameNeighbours(cr, c, beyond, side, edges);
      for (const int n : beyond) {
        if (std::find(page.neighbours.begin(), page.neighbours.end(), n) == page.neighbours.end())
          page.neighbours.push_back(n);
      }
    }
    page.stars = drawSkyChart(cr, p, c, edges);
    drawMagnitudeKey(cr, layout.keys, faintest);
    cairo_show_page(cr);
    atlas.pages.push_back(std::move(page));
    if (progress) progress(cell.page, pageCount);
  }
  cairo_destroy(cr);
  if (finishSurface(surface, atlas.error)) atlas.bytes = std::move(bytes);
  return atlas;
}
