// The vector chart checked with tools that know nothing of the program:
// poppler renders the PDF back and the star discs found in the image must
// lie where the screen placed the stars; pdffonts sees the font embedded
// once; xmllint parses the SVG and finds each star's element by its name.
#include "output/vector/vector_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "output/vector/paper.h"
#include "output/vector/svg_star_names.h"
#include "render/plot_chart.h"
#include "support/chart_session.h"
#include "support/fixture_dir.h"
#include "support/run_command.h"
#include "support/screen_text.h"

namespace {

namespace fs = std::filesystem;

bool haveTool(const char* name) {
  std::string out;
  return runCapturing({"sh", "-c", std::string("command -v ") + name}, ".", out) == 0;
}

// A greyscale image as pdftoppm writes it (binary PGM).
struct Grey {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  int at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 255 : pixels[y * width + x];
  }
};

Grey readPgm(const fs::path& path) {
  Grey g;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> g.width >> g.height >> maxValue;
  in.get();
  g.pixels.resize(static_cast<size_t>(g.width) * g.height);
  in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  if (magic != "P5" || !in) g = Grey{};
  return g;
}

constexpr double kDpi = 300;
constexpr int kInk = 160;  // darker than this is ink; the grid's lines are lighter

// The chart's border in the image: the columns and rows holding the longest
// runs of dark pixels (the frame is the only long dark line on the page).
struct FoundFrame {
  double left = 0, right = 0, top = 0, bottom = 0;
};

FoundFrame findFrame(const Grey& g) {
  const auto centreOfBest = [](const std::vector<int>& counts, int from, int to) {
    int best = 0;
    for (int i = from; i < to; ++i) best = std::max(best, counts[i]);
    double sum = 0, weight = 0;
    for (int i = from; i < to; ++i) {
      if (counts[i] > best * 0.6) {
        sum += i * static_cast<double>(counts[i]);
        weight += counts[i];
      }
    }
    return weight > 0 ? sum / weight + 0.5 : 0;  // pixel i covers i..i+1
  };
  std::vector<int> columns(g.width, 0), rows(g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.at(x, y) < 100) {
        ++columns[x];
        ++rows[y];
      }
    }
  }
  return {centreOfBest(columns, 0, g.width / 2), centreOfBest(columns, g.width / 2, g.width),
          centreOfBest(rows, 0, g.height / 2), centreOfBest(rows, g.height / 2, g.height)};
}

// The ink blob around (x, y): the darkness-weighted centre of the connected
// ink nearest that point, and its size; false when there is no ink near.
bool findDisc(const Grey& g, double x, double y, double reach, double& cx, double& cy,
              int& extent) {
  int sx = -1, sy = -1;
  double nearest = reach;
  for (int py = static_cast<int>(y - reach); py <= y + reach; ++py) {
    for (int px = static_cast<int>(x - reach); px <= x + reach; ++px) {
      const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
      if (g.at(px, py) < kInk && d < nearest) {
        nearest = d;
        sx = px;
        sy = py;
      }
    }
  }
  if (sx < 0) return false;
  std::vector<std::pair<int, int>> todo{{sx, sy}};
  std::vector<bool> seen(g.pixels.size(), false);
  seen[sy * g.width + sx] = true;
  double sum = 0, sumX = 0, sumY = 0;
  int minX = sx, maxX = sx, minY = sy, maxY = sy;
  while (!todo.empty() && todo.size() < 5000) {
    const auto [px, py] = todo.back();
    todo.pop_back();
    const double w = 255 - g.at(px, py);
    sum += w;
    sumX += w * (px + 0.5);
    sumY += w * (py + 0.5);
    minX = std::min(minX, px), maxX = std::max(maxX, px);
    minY = std::min(minY, py), maxY = std::max(maxY, py);
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : kSteps) {
      const int nx = px + step[0], ny = py + step[1];
      if (nx < 0 || ny < 0 || nx >= g.width || ny >= g.height) continue;
      // A disc's anti-aliased rim is lighter than the ink test but belongs
      // to it: the blob takes every pixel that is not nearly paper.
      if (seen[ny * g.width + nx] || g.at(nx, ny) > 220) continue;
      seen[ny * g.width + nx] = true;
      todo.emplace_back(nx, ny);
    }
  }
  cx = sumX / sum;
  cy = sumY / sum;
  extent = std::max(maxX - minX, maxY - minY) + 1;
  return true;
}

struct View {
  const char* name;
  float ra, dec, width;
};
void PrintTo(const View& v, std::ostream* os) {
  *os << v.name << " {ra " << v.ra << "h, dec " << v.dec << ", width " << v.width << "}";
}

class RenderedBack : public ::testing::TestWithParam<View> {};

// Every star the screen shows whose disc stands clear of the others is found
// in poppler's picture of the page at the screen's position scaled to the
// page, to within half a screen pixel (the screen rounds to whole pixels).
TEST_P(RenderedBack, DiscsLieWhereTheScreenPlacesTheStars) {
  if (!haveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  const View view = GetParam();
  ChartSession s(SKYDRAFT_SOURCE_DIR "/data");
  Program& p = *s;
  if (view.width > 0) {
    p.view.field.centerRa = view.ra;
    p.view.field.centerDec = view.dec;
    p.view.field.fieldWidth = view.width;
    s.settle(Next::ReplotChart);
  }
  p.view.field.gridOn = 1;  // the page draws its grid lines between the discs
  const VectorPage page = vectorChart(p, VectorFormat::Pdf, *namedPaper("a4"));
  ASSERT_FALSE(page.bytes.empty()) << page.error;

  const fs::path dir = makeFixtureDir(std::string("render-") + view.name, {});
  std::ofstream(dir / "chart.pdf", std::ios::binary) << page.bytes;
  ASSERT_EQ(runIn({"pdftoppm", "-r", "300", "-gray", "chart.pdf", "page"}, dir), 0);
  const Grey g = readPgm(dir / "page-1.pgm");
  ASSERT_GT(g.width, 0);

  const FoundFrame f = findFrame(g);
  // The frame spans the 640 x 470 pixels of the map.
  const double unit = (f.right - f.left) / p.geo.mapWidth;
  EXPECT_NEAR((f.bottom - f.top) / p.geo.mapHeight, unit, 0.01);
  EXPECT_NEAR(f.left, page.layout.frame.x / 72 * kDpi, 1.5);

  const StarTable& st = p.stars;
  std::vector<int> shown;
  for (int i = 1; i <= st.starCount; ++i) {
    if (st.starX[i] >= 0 && st.starMag[i] <= p.view.field.magLimit) shown.push_back(i);
  }
  ASSERT_FALSE(shown.empty());
  int checked = 0;
  for (const int i : shown) {
    // Stars whose discs may touch another's, or the frame, cannot be told
    // apart in the picture.
    bool clear = st.starX[i] > 6 && st.starX[i] < 633 && st.starY[i] > 6 && st.starY[i] < 463;
    for (const int j : shown) {
      if (j != i && std::hypot(st.starX[j] - st.starX[i], st.starY[j] - st.starY[i]) < 9) {
        clear = false;
      }
    }
    if (!clear) continue;
    const double ex = f.left + (st.starX[i] + 0.5) * unit;
    const double ey = f.top + (st.starY[i] + 0.5) * unit;
    double cx = 0, cy = 0;
    int extent = 0;
    const double r = discRadius(st.starMag[i]) / 72 * kDpi;
    if (!findDisc(g, ex, ey, unit + r, cx, cy, extent)) {
      ADD_FAILURE() << st.starId[i] << " not found near (" << ex << ", " << ey << ")";
      continue;
    }
    // A blob much larger than the disc is the disc run into a name or a line.
    if (extent > 2 * r + 4) continue;
    ++checked;
    // Half a screen pixel, and half a pixel of the picture: poppler snaps
    // the frame's thin line to whole pixels.
    EXPECT_LE(std::fabs(cx - ex) / unit, 0.5 + 0.5 / unit)
        << st.starId[i] << " x " << cx << " vs " << ex;
    EXPECT_LE(std::fabs(cy - ey) / unit, 0.5 + 0.5 / unit)
        << st.starId[i] << " y " << cy << " vs " << ey;
  }
  EXPECT_GE(checked, static_cast<int>(shown.size()) / 2) << "of " << shown.size() << " stars";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Views, RenderedBack,
                         ::testing::Values(View{"FirstChart", 0, 0, 0},
                                           View{"ZoomedField", 5.6f, -1.0f, 20},
                                           View{"NorthPole", 0, 90, 90},
                                           View{"AcrossZeroHours", 0.1f, 20, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The horizon on the page: the sky beyond the screen's circle is greyed out,
// and the circle has the screen's radius scaled to the page.
TEST(VectorChart, HorizonHasTheScreensRadius) {
  if (!haveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  ChartSession s(SKYDRAFT_SOURCE_DIR "/data");
  Program& p = *s;
  p.view.field.fieldWidth = 250;
  s.settle(Next::ReplotChart);
  s.key("H");
  ASSERT_TRUE(p.marks.horizon);
  const VectorPage page = vectorChart(p, VectorFormat::Pdf, *namedPaper("a4"));
  const fs::path dir = makeFixtureDir("horizon-page", {});
  std::ofstream(dir / "chart.pdf", std::ios::binary) << page.bytes;
  ASSERT_EQ(runIn({"pdftoppm", "-r", "300", "-gray", "chart.pdf", "page"}, dir), 0);
  const Grey g = readPgm(dir / "page-1.pgm");
  const FoundFrame f = findFrame(g);
  const double unit = (f.right - f.left) / p.geo.mapWidth;
  const double cx = f.left + 320.5 * unit, cy = f.top + 235.5 * unit;
  const double screenRadius = 2 * 28800 / 250.0;  // pixels: twice the pixel scale
  int agreeing = 0;
  for (int k = 0; k < 16; ++k) {
    const double a = k * 3.14159265358979 / 8, dx = std::cos(a), dy = std::sin(a);
    // Outwards until the grey of the sky below the horizon holds for a while.
    double found = 0;
    for (double r = screenRadius * 0.8 * unit; r < screenRadius * 1.2 * unit; r += 0.5) {
      bool grey = true;
      for (double q = r; q < r + 6 && grey; q += 1) {
        const int v = g.at(static_cast<int>(cx + dx * q), static_cast<int>(cy + dy * q));
        grey = v > 200 && v < 235;
      }
      if (grey) {
        found = r / unit;
        break;
      }
    }
    agreeing += std::fabs(found - screenRadius) < 2;  // the circle's own line is 1 pt wide
  }
  EXPECT_GE(agreeing, 12);
  fs::remove_all(dir);
}

// The lines the screen shows only as pixels are remembered for the page as
// they are drawn and forgotten with the map: the first chart's Dipper (six
// segments), gone after a repaint, which does not draw it again.
TEST(VectorChart, ScreenLinesAreRememberedUntilTheMapIsCleared) {
  ChartSession s(SKYDRAFT_SOURCE_DIR "/data");
  ASSERT_EQ(s->marks.segments.size(), 6u);
  const StarTable& st = s->stars;
  const ChartMarks::Segment& first = s->marks.segments.front();
  const int alpha = st.indexOf("ALPUMA"), beta = st.indexOf("BETUMA");
  EXPECT_EQ(first.x1, st.starX[alpha]);
  EXPECT_EQ(first.y2, st.starY[beta]);
  s.key("\r");
  EXPECT_TRUE(s->marks.segments.empty());
  EXPECT_FALSE(s->marks.horizon);
}

TEST(VectorChart, PdfEmbedsDejaVuSansOnce) {
  if (!haveTool("pdffonts")) GTEST_SKIP() << "poppler-utils is not installed";
  ChartSession s(SKYDRAFT_SOURCE_DIR "/data");
  const VectorPage page = vectorChart(*s, VectorFormat::Pdf, *namedPaper("letter"));
  const fs::path dir = makeFixtureDir("fonts", {});
  std::ofstream(dir / "chart.pdf", std::ios::binary) << page.bytes;
  std::string fonts, info;
  ASSERT_EQ(runCapturing({"pdffonts", "chart.pdf"}, dir, fonts), 0);
  ASSERT_EQ(runCapturing({"pdfinfo", "chart.pdf"}, dir, info), 0);
  // A header of two lines, then one line per font: "XXXXXX+DejaVuSans ... yes".
  int lines = 0;
  for (std::size_t at = 0; (at = fonts.find('\n', at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 3) << fonts;
  EXPECT_NE(fonts.find("+DejaVuSans "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("792 x 612 pts (letter)"), std::string::npos) << "landscape letter\n" << info;
  fs::remove_all(dir);
}

TEST(VectorChart, SvgParsesAndNamesEachStar) {
  if (!haveTool("xmllint")) GTEST_SKIP() << "libxml2-utils is not installed";
  ChartSession s(SKYDRAFT_SOURCE_DIR "/data");
  const VectorPage page = vectorChart(*s, VectorFormat::Svg, *namedPaper("a4"));
  ASSERT_FALSE(page.bytes.empty()) << page.error;
  const fs::path dir = makeFixtureDir("svg", {});
  std::ofstream(dir / "chart.svg", std::ios::binary) << page.bytes;
  std::string out;
  ASSERT_EQ(runCapturing({"xmllint", "--noout", "chart.svg"}, dir, out), 0);
  ASSERT_EQ(runCapturing({"xmllint", "--xpath",
                          "count(//*[local-name()='path'][starts-with(@id,'star-')])", "chart.svg"},
                         dir, out),
            0);
  EXPECT_EQ(std::stoi(out), static_cast<int>(page.stars.size()));
  // Dubhe's element, looked up by its name, begins at Dubhe's disc, which
  // lies where the screen put the star.
  const StarTable& st = s->stars;
  const int dubhe = st.indexOf("ALPUMA");
  ASSERT_GT(dubhe, 0);
  ASSERT_EQ(runCapturing({"xmllint", "--xpath",
                          "string(//*[local-name()='path'][@id='star-ALPUMA']/@d)", "chart.svg"},
                         dir, out),
            0);
  double x = 0, y = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "M %lf %lf", &x, &y), 2) << out;
  const SkyChart& c = page.chart;
  const double ex = c.frame.x + (st.starX[dubhe] + 0.5) * c.unit;
  const double ey = c.frame.y + (st.starY[dubhe] + 0.5) * c.unit;
  EXPECT_NEAR(x - discRadius(st.starMag[dubhe]) - kDiscRing / 2, ex, 0.5 * c.unit);
  EXPECT_NEAR(y, ey, 0.5 * c.unit);
  ASSERT_EQ(
      runCapturing({"xmllint", "--xpath",
                    "string(//*[local-name()='path'][@id='star-ALPUMA']/*[local-name()='title'])",
                    "chart.svg"},
                   dir, out),
      0);
  EXPECT_EQ(out, "ALPUMA\n");
  fs::remove_all(dir);
}

}  // namespace

namespace {

// A copy of the scenarios' small sky in a directory of the test's own, which
// is also the program's current directory.
fs::path privateSky(const std::string& name) {
  const fs::path dir = makeFixtureDir(name, {});
  fs::copy(makeFixtureSky(), dir, fs::copy_options::recursive);
  return dir;
}

std::string statusText(const Program& p) { return textAt(p.screen, 60, 1, 40); }

TEST(VectorPrint, EachPWritesTheChartAndSaysWhere) {
  const fs::path dir = privateSky("vector-p");
  ChartSession s(dir);
  std::string error;
  s.machine.printer.setDestination(*PrinterDestination::parse("svg:out.svg", error));
  s.key("P");
  EXPECT_EQ(readFileBytes(dir / "out.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(statusText(*s).substr(0, 24), "Chart printed to out.svg");
  EXPECT_EQ(cellColour(s->screen, 60, 1), 2);
  // Nothing of the screen is whitened: the stars keep their colours.
  EXPECT_EQ(s->screen.at(s->stars.starX[1], s->stars.starY[1]), s->stars.starColor[1]);
  fs::remove_all(dir);
}

// A chart that cannot reach its destination is kept in a file of its own,
// never written through a name someone planted.
TEST(VectorPrint, FailedChartIsKeptInANewFile) {
  const fs::path dir = privateSky("vector-kept");
  fs::create_symlink(dir / "elsewhere.pdf", dir / "SKYDRAFT-1.PDF");
  ChartSession s(dir);
  std::string error;
  s.machine.printer.setDestination(*PrinterDestination::parse("pdf:no/such/dir/c.pdf", error));
  s.key("P");
  EXPECT_NE(statusText(*s).find("Print failed ("), std::string::npos) << statusText(*s);
  EXPECT_NE(rowText(s->screen, 60).find("job kept in SKYDRAFT-2.PDF"), std::string::npos)
      << rowText(s->screen, 60);
  EXPECT_EQ(cellColour(s->screen, 60, 1), 12);
  EXPECT_FALSE(fs::exists(dir / "elsewhere.pdf"));
  EXPECT_EQ(readFileBytes(dir / "SKYDRAFT-2.PDF").substr(0, 5), "%PDF-");
  s.key("P");
  EXPECT_TRUE(fs::exists(dir / "SKYDRAFT-3.PDF"));
  fs::remove_all(dir);
}

TEST(VectorPrint, OptionsThatDoNotFitAreUsageErrors) {
  const fs::path dir = makeFixtureDir("vector-usage", {});
  const std::vector<std::vector<std::string>> cases = {
      {"--print-format", "pdf", "--printer", "png:x.png"},
      {"--print-format", "ps"},
      {"--paper", "b5"},
      {"--printer", "pdf:"},
      {"--atlas"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {SKYDRAFT_EXE, "--headless"};
    argv.insert(argv.end(), c.begin(), c.end());
    EXPECT_EQ(runIn(argv, dir), 2) << c[0] << " " << (c.size() > 1 ? c[1] : "");
  }
  fs::remove_all(dir);
}

}  // namespace

namespace {

// With --observer the page names the place and the time in its title, draws
// the bodies the screen shows with their names, and the compass points.
TEST(VectorPrint, ObserversSkyOnThePage) {
  if (!haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  const fs::path dir = makeFixtureDir("vector-observer", {});
  ASSERT_EQ(runIn({SKYDRAFT_EXE, "--headless", "--observer", "52.5N,13.4E", "--at",
                   "2026-12-24T23:00+01:00", "--keys", "idle 35 P", "--printer", "pdf:obs.pdf",
                   SKYDRAFT_SOURCE_DIR "/data"},
                  dir),
            0);
  std::string text;
  ASSERT_EQ(runCapturing({"pdftotext", "-raw", "obs.pdf", "-"}, dir, text), 0);
  EXPECT_NE(text.find("52.50N 13.40E 2026-12-24 23:00+01:00"), std::string::npos)
      << text.substr(0, 300);
  // Above Berlin then: Jupiter and Mars in the east, Saturn and Neptune in the west.
  for (const char* body : {"Jupiter", "Mars", "Saturn", "Neptune"}) {
    EXPECT_NE(text.find(body), std::string::npos) << body;
  }
  for (const char* letter : {"\nN\n", "\nS\n"})
    EXPECT_NE(text.find(letter), std::string::npos) << letter;
  fs::remove_all(dir);
}

}  // namespace
