// The code page 437 glyphs: the committed table matches its generator, and the
// glyphs the program relies on have the right shapes.
#include "platform/font_cp437.h"
#include "support/fixture_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

bool blank(const std::array<uint8_t, 8>& g) {
  for (uint8_t r : g) {
    if (r != 0) return false;
  }
  return true;
}

// Lit pixels of a row as one run: first column and length; {-1, 0} if none,
// {-1, -1} if the lit pixels are not one run.
std::pair<int, int> run(uint8_t row) {
  int first = -1, length = 0;
  for (int c = 0; c < 8; ++c) {
    if ((row & (0x80 >> c)) == 0) continue;
    if (first < 0) first = c;
    if (c != first + length) return {-1, -1};
    ++length;
  }
  return {first, length};
}

TEST(Font, GeneratorReproducesTheCommittedTable) {
  const std::filesystem::path font = std::filesystem::path(SKYDRAFT_SHARED_DATA_DIR) / "Uni2-VGA8.psf.gz";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no source font at " << font;
  char dirTemplate[] = "/tmp/skydraft_font_XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::filesystem::path dir = dirTemplate;
  const std::filesystem::path out = dir / "font_cp437_table.cpp";
  const std::string command =
      std::string("'") + SKYDRAFT_MAKE_FONT_EXE + "' '" + font.string() + "' '" + out.string() + "'";
  const int status = std::system(command.c_str());
  const std::string generated = readFileBytes(out);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(status, 0) << command;
  EXPECT_EQ(generated, readFileBytes(std::filesystem::path(SKYDRAFT_SOURCE_DIR) / "src/platform/font_cp437_table.cpp"));
}

TEST(Font, BlanksAreBlankAndEveryOtherCodeHasAGlyph) {
  for (int code = 0; code < 256; ++code) {
    const bool isBlank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(blank(glyphCp437(static_cast<unsigned char>(code))), isBlank) << "code " << code;
  }
}

TEST(Font, HandGlyphsFillOnlyTheGeneratedBlanks) {
  // With the test above: every code the generator leaves blank is drawn by
  // hand, and no hand glyph replaces a generated one.
  for (int code = 0; code < 256; ++code) {
    const auto& generated = font_cp437::kGeneratedGlyphs[code];
    if (blank(generated)) continue;
    EXPECT_EQ(glyphCp437(static_cast<unsigned char>(code)), generated) << "code " << code;
  }
}

TEST(Font, GlyphsAreDistinctExceptTheBlanks) {
  std::map<std::array<uint8_t, 8>, int> seen;
  for (int code = 1; code < 255; ++code) {
    if (code == 32) continue;
    const auto [it, fresh] = seen.emplace(glyphCp437(static_cast<unsigned char>(code)), code);
    EXPECT_TRUE(fresh) << "code " << code << " looks like " << it->second;
  }
}

TEST(Font, TrianglesPointRightAndLeft) {
  // 16: each row one run from the left edge, widest in the middle; 17 mirrored.
  const auto& right = glyphCp437(16);
  const auto& left = glyphCp437(17);
  int widest = 0;
  for (int r = 0; r < 8; ++r) {
    const auto [rFirst, rLength] = run(right[r]);
    const auto [lFirst, lLength] = run(left[r]);
    ASSERT_GE(rLength, 0) << "row " << r;
    ASSERT_GE(lLength, 0) << "row " << r;
    EXPECT_EQ(rLength, lLength) << "row " << r;
    if (rLength > 0) {
      EXPECT_EQ(rFirst, 0) << "row " << r;
      EXPECT_EQ(lFirst + lLength, 7) << "row " << r;  // ends in column 6
    }
    widest = std::max(widest, rLength);
  }
  EXPECT_GE(widest, 6);
  EXPECT_EQ(run(right[0]).second, 1);
  EXPECT_EQ(run(right[3]).second, widest);
  EXPECT_NE(right, glyphCp437(26));  // not the plain arrow
}

TEST(Font, TrianglesPointUpAndDown) {
  // 30: each row one run, centred on one column, widening from a point; 31
  // narrowing to one. Neither is the arrow of 24 or 25.
  for (const int code : {30, 31}) {
    const auto& g = glyphCp437(static_cast<unsigned char>(code));
    std::vector<int> widths;
    for (int r = 0; r < 8; ++r) {
      const auto [first, length] = run(g[r]);
      ASSERT_GE(length, 0) << "code " << code << " row " << r;
      if (length == 0) continue;
      EXPECT_EQ(2 * first + length, 7) << "code " << code << " row " << r;  // centred on column 3
      widths.push_back(length);
    }
    ASSERT_GE(widths.size(), 4u) << "code " << code;
    if (code == 31) std::reverse(widths.begin(), widths.end());
    EXPECT_EQ(widths.front(), 1) << "code " << code;
    EXPECT_GE(widths.back(), 5) << "code " << code;
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end())) << "code " << code;
  }
  EXPECT_NE(glyphCp437(30), glyphCp437(24));
  EXPECT_NE(glyphCp437(31), glyphCp437(25));
}

// Strokes crossing one edge of a glyph: the runs of lit pixels along the top
// row, bottom row, left column or right column.
int strokesAcross(const std::array<uint8_t, 8>& g, char side) {
  int strokes = 0;
  bool lit = false;
  for (int i = 0; i < 8; ++i) {
    bool on = false;
    if (side == 'U') on = (g[0] & (0x80 >> i)) != 0;
    if (side == 'D') on = (g[7] & (0x80 >> i)) != 0;
    if (side == 'L') on = (g[i] & 0x80) != 0;
    if (side == 'R') on = (g[i] & 0x01) != 0;
    strokes += on && !lit;
    lit = on;
  }
  return strokes;
}

TEST(Font, BoxDrawingArmsHaveTheirWeight) {
  // Per code 179..218, the arms up, down, left and right: 0 none, 1 single, 2 double.
  const char* kArms[40] = {
      "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  // 179
      "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  // 189
      "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  // 199
      "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // 209
  };
  for (int code = 179; code <= 218; ++code) {
    const auto& g = glyphCp437(static_cast<unsigned char>(code));
    const std::string expected = kArms[code - 179];
    std::string got;
    for (char side : std::string("UDLR")) got += static_cast<char>('0' + strokesAcross(g, side));
    EXPECT_EQ(got, expected) << "code " << code;
  }
  // The double lines: two 2-pixel strokes with a 1-pixel gap.
  for (uint8_t row : glyphCp437(186)) EXPECT_EQ(row, 0x36);
  std::vector<int> litRows;
  for (int r = 0; r < 8; ++r) {
    const uint8_t row = glyphCp437(205)[r];
    if (row == 0) continue;
    EXPECT_EQ(row, 0xFF) << "row " << r;
    litRows.push_back(r);
  }
  ASSERT_EQ(litRows.size(), 2u);
  EXPECT_EQ(litRows[1] - litRows[0], 2);
}

TEST(Font, KnownShapes) {
  // Degree sign: a small ring in the top half only.
  const auto& degree = glyphCp437(248);
  EXPECT_FALSE(blank(degree));
  for (int r = 4; r < 8; ++r) EXPECT_EQ(degree[r], 0) << "row " << r;
  // Cross of box drawing: full-width bar and a full-height stem.
  const auto& cross = glyphCp437(197);
  int fullRows = 0;
  uint8_t stem = 0xFF;
  for (uint8_t r : cross) {
    fullRows += r == 0xFF;
    stem &= r;
  }
  EXPECT_EQ(fullRows, 1);
  EXPECT_NE(stem, 0);
  // Up-down arrow: symmetric top to bottom.
  const auto& upDown = glyphCp437(18);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(upDown[r], upDown[7 - r]) << "row " << r;
  EXPECT_FALSE(blank(glyphCp437('A')));
}

}  // namespace
