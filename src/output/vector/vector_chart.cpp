// vectorChart: the screen's chart laid on the page and drawn through cairo.
#include "output/vector/vector_chart.h"

#include <cairo.h>

#include <cstdio>

#include "model/program.h"
#include "output/vector/cairo_bytes.h"
#include "output/vector/chart_observer.h"
#include "output/vector/coordinate_text.h"
#include "output/vector/page_keys.h"
#include "output/vector/page_text.h"
#include "output/vector/svg_star_names.h"
#include "platform/code_page_437.h"

std::string chartTitle(const Program& p) {
  const ViewState::Field& f = p.view.field;
  char width[32], limit[32];
  // %g drops trailing zeros, so a width of 30 reads "30" and 22.5 reads "22.5". The limit is held
  // in tenths: 65 reads "6.5".
  std::snprintf(width, sizeof width, "%g\u00B0", static_cast<double>(f.fieldWidth));
  std::snprintf(limit, sizeof limit, "%.1f", f.magLimit / 10.0);
  std::string title = "SKYDRAFT    RA " + raText(f.plotRa) + "    Dec " + decText(f.plotDec) +
                      "    width " + width + "    stars to magnitude " + limit;
  if (p.observer.present) title += "    " + observerText(p.observer);
  return title;
}

VectorPage vectorChart(const Program& p, VectorFormat format, const Paper& paper) {
  VectorPage page;
  const ScreenGeometry& g = p.geo;
  page.layout = layoutPage(paper, g.mapWidth / g.mapHeight);
  SkyChart& c = page.chart;
  c.geo = g;
  c.projection =
      Projection::about(g, p.view.field.plotRa, p.view.field.plotDec, p.view.field.fieldWidth);
  c.frame = page.layout.frame;
  // Page points per unit of map width: a frame 360 wide for a map 480 wide gives 0.75. This single
  // scale relies on the frame having the map's proportions, which layoutPage is given above.
  c.unit = c.frame.w / g.mapWidth;
  c.offset = 0.5;
  c.magLimit = p.view.field.magLimit;
  c.screenStarsOnly = true;
  c.gridStep = p.view.field.gridOn == 1 ? 15 : 0;
  c.horizon = p.marks.horizon;
  c.fieldWidth = p.view.field.fieldWidth;
  // Borrowed from `p`, not copied: the returned page's chart may be used for its segments only
  // while `p` lives and stays in place.
  c.segments = &p.marks.segments;
  c.observer = p.observer.present;

  // The surface writes its document into this string, so it has to outlive the surface and is
  // complete only after finishSurface.
  std::string bytes;
  cairo_surface_t* surface = format == VectorFormat::Pdf
                                 ? pdfSurfaceInto(bytes, page.layout.width, page.layout.height)
                                 : svgSurfaceInto(bytes, page.layout.width, page.layout.height);
  cairo_t* cr = cairo_create(surface);
  useFont(cr, 11);
  showText(cr, chartTitle(p), page.layout.title.x, baselineBelow(cr, page.layout.title.y), kText);
  LabelSpace edges(Rect{0, 0, page.layout.width, page.layout.height});
  page.stars = drawSkyChart(cr, p, c, edges);
  const double keyEnd = drawMagnitudeKey(cr, page.layout.keys, c.magLimit);
  drawLegend(cr, p, page.layout.keys, keyEnd + 12);
  cairo_show_page(cr);
  cairo_destroy(cr);
  // On failure the page goes back with its error, layout and stars but without bytes.
  if (!finishSurface(surface, page.error)) return page;

  if (format == VectorFormat::Svg) {
    std::vector<StarElement> elements;
    // nameStarElements finds a path by its first point, the rightmost of the outline, so this sum
    // must follow the way the discs are drawn. A star at x 100 with radius 2 and a ring of 0.5
    // would start at 102.25. If the two drift apart by 0.01 or more, the star is left unnamed.
    for (const PlacedStar& st : page.stars) {
      // drawDiscs begins each disc's path at angle 0 of its outline.
      elements.push_back(
          {st.x + st.radius + kDiscRing / 2, st.y, cp437ToUtf8(p.stars.starId[st.index])});
    }
    bytes = nameStarElements(bytes, elements);
  }
  page.bytes = std::move(bytes);
  return page;
}
