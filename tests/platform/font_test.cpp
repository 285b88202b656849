// The code page 437 glyphs: the committed table matches its generator, and the
// glyphs the program relies on have the right shapes.
#include "platform/font_cp437.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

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
  const std::string generated = readFile(out);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(status, 0) << command;
  EXPECT_EQ(generated, readFile(std::filesystem::path(SKYDRAFT_SOURCE_DIR) / "src/platform/font_cp437_table.cpp"));
}

TEST(Font, BlanksAreBlankAndEveryOtherCodeHasAGlyph) {
  for (int code = 0; code < 256; ++code) {
    const bool isBlank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(blank(glyphCp437(static_cast<unsigned char>(code))), isBlank) << "code " << code;
  }
}

TEST(Font, PrintableAsciiGlyphsAreDistinct) {
  std::map<std::array<uint8_t, 8>, int> seen;
  for (int code = 32; code < 127; ++code) {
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
