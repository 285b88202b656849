// PNG files of the screen: the palette, a lossless round trip and byte-identical output.
#include "platform/headless/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/palette.h"
#include "support/png_read.h"

namespace {

// Opens in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string rather than an error, so two missing files would compare equal; callers assert that the
// write succeeded first.
std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each row holds runs of seven equal pixels, and each row starts three colours further on: x =
// 0..6 is 0 on row 0 and 3 on row 1, while x = 7 on row 0 is 1. All sixteen colours occur, and
// swapped rows or columns would show as a difference.
std::vector<uint8_t> pattern() {
  std::vector<uint8_t> pixels(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<uint8_t>((x / 7 + y * 3) % 16);
  }
  return pixels;
}

TEST(PngFile, RoundTripKeepsIndicesAndPalette) {
  const std::filesystem::path path = "png_file_test_a.png";
  const std::vector<uint8_t> pixels = pattern();
  std::string error;
  ASSERT_TRUE(writePngIndices(path, pixels.data(), 640, 480, error)) << error;
  int w = 0, h = 0;
  const auto back = readPngIndices(path, &w, &h);
  ASSERT_TRUE(back);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(*back, pixels);
  // Entries are 0xRRGGBB in index order. Index 6 is the irregular one: brown, with its green at
  // 0x55 instead of 0xAA.
  const std::vector<uint32_t> expected = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  EXPECT_EQ(readPngPalette(path), expected);
  std::filesystem::remove(path);
}

// The encoder writes each byte once and its repeats as copies of up to 258:
// runs of every length up to past two full copies, of every colour, across
// row ends, and a screen of one colour must all come back unchanged.
TEST(PngFile, RunsOfEveryLengthComeBackUnchanged) {
  const std::filesystem::path path = "png_file_test_runs.png";
  struct Case {
    const char* name;
    int width, height;
    std::vector<uint8_t> pixels;
  };
  std::vector<uint8_t> runs;
  // Taking the colour from the length keeps neighbouring runs apart: 15 is followed by 0, then 1,
  // so two runs never merge into a longer one.
  for (int length = 1; length <= 520; ++length) runs.insert(runs.end(), length, length % 16);
  const int runsWidth = 997;  // a prime: the runs straddle row ends everywhere
  // Fills the last row with colour 15, since the writer needs whole rows. The runs add up to 520 *
  // 521 / 2 = 135460 pixels, which is 135 full rows and a part, so the picture becomes 136 rows or
  // 135592 pixels.
  runs.resize((runs.size() / runsWidth + 1) * runsWidth, 15);
  std::vector<Case> cases = {
      {"runs of 1 to 520", runsWidth, static_cast<int>(runs.size() / runsWidth), runs},
      {"all black", 640, 480, std::vector<uint8_t>(640 * 480, 0)},
      {"all white", 640, 480, std::vector<uint8_t>(640 * 480, 15)},
      {"one pixel", 1, 1, {9}},
  };
  for (const Case& c : cases) {
    std::string error;
    // All cases share one path, so from the second on the writer must also replace an existing
    // file.
    ASSERT_TRUE(writePngIndices(path, c.pixels.data(), c.width, c.height, error))
        << c.name << error;
    int w = 0, h = 0;
    const auto back = readPngIndices(path, &w, &h);
    ASSERT_TRUE(back) << c.name;
    EXPECT_EQ(w, c.width) << c.name;
    EXPECT_EQ(h, c.height) << c.name;
    EXPECT_TRUE(*back == c.pixels) << c.name;
  }
  std::filesystem::remove(path);
}

TEST(PngFile, SamePixelsGiveSameBytesWithoutTimeChunk) {
  const std::filesystem::path a = "png_file_test_b1.png", b = "png_file_test_b2.png";
  const std::vector<uint8_t> pixels = pattern();
  std::string error;
  ASSERT_TRUE(writePngIndices(a, pixels.data(), 640, 480, error));
  ASSERT_TRUE(writePngIndices(b, pixels.data(), 640, 480, error));
  const std::string bytes = bytesOf(a);
  EXPECT_EQ(bytes, bytesOf(b));
  // A PNG chunk carries its type as plain ASCII, so a search of the raw bytes finds a time chunk.
  // Such a chunk would make the bytes depend on when the file was written.
  EXPECT_EQ(bytes.find("tIME"), std::string::npos);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

TEST(PngFile, ReplacesALinkInsteadOfWritingThroughIt) {
  const std::filesystem::path target = "png_file_test_target.txt", link = "png_file_test_link.png";
  // An aborted run may have left either name behind, and create_symlink throws if the link exists.
  // Removing a symlink removes the link itself, not its target.
  std::filesystem::remove(target);
  std::filesystem::remove(link);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // link is used.
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, link);
  const std::vector<uint8_t> pixels = pattern();
  std::string error;
  ASSERT_TRUE(writePngIndices(link, pixels.data(), 640, 480, error)) << error;
  EXPECT_EQ(bytesOf(target), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(readPngIndices(link));
  std::filesystem::remove(target);
  std::filesystem::remove(link);
}

TEST(PngFile, ErrorsAreReportedNotHidden) {
  const std::vector<uint8_t> pixels = pattern();
  std::string error;
  EXPECT_FALSE(writePngIndices("no-such-dir/x.png", pixels.data(), 640, 480, error));
  EXPECT_NE(error.find("no-such-dir/x.png"), std::string::npos);
  std::vector<uint8_t> bad = pixels;
  // Only the very last pixel is wrong, by the smallest possible amount, so a check that stops
  // early or allows 16 would let it through.
  bad[640 * 480 - 1] = 16;
  EXPECT_FALSE(writePngIndices("png_file_test_bad.png", bad.data(), 640, 480, error));
  EXPECT_FALSE(std::filesystem::exists("png_file_test_bad.png"));
  EXPECT_FALSE(readPngIndices("no-such-dir/x.png"));
  std::ofstream("png_file_test_not.png") << "not a png";
  EXPECT_FALSE(readPngIndices("png_file_test_not.png"));
  std::filesystem::remove("png_file_test_not.png");
}

// One index out of range anywhere is refused: in the 32-pixel, 8-pixel,
// pair and last-odd-pixel parts of a row, on the first and last rows.
TEST(PngFile, AnIndexOutOfRangeIsFoundWhereverItIs) {
  // 45 splits into every part: 32 pixels, 8 pixels, the pairs at 40 and 42, and the odd pixel 44.
  // 640 is twenty blocks of 32 with nothing over, 997 leaves two pairs and an odd pixel, and 1 is
  // the odd pixel alone.
  for (const int width : {640, 997, 45, 1}) {
    const int height = 3;
    for (const int x : {0, 31, 32, 40, width - 3, width - 2, width - 1}) {
      if (x < 0 || x >= width) continue;
      for (const int y : {0, height - 1}) {
        // 16 is the first value past the range. 0x80 and 255 are negative as signed bytes, so a
        // signed comparison with 15 would miss them.
        for (const uint8_t value : {uint8_t{16}, uint8_t{0x80}, uint8_t{255}}) {
          std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height, 15);
          pixels[static_cast<std::size_t>(y) * width + x] = value;
          std::string error;
          EXPECT_FALSE(
              writePngIndices("png_file_test_range.png", pixels.data(), width, height, error))
              << width << " wide, at " << x << "," << y << ": " << int{value};
          EXPECT_EQ(error, "pixel value out of the 16-colour range");
        }
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists("png_file_test_range.png"));
}

}  // namespace
