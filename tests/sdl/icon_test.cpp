// The icon theme's PNGs in desktop/icons are what skydraft_make_icons makes
// from the hand-drawn icon, and read back (by libpng) as its pixels.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/icon_art.h"
#include "support/fixture_dir.h"
#include "support/png_read.h"

namespace {

namespace fs = std::filesystem;

// Runs the icon tool into a fresh temporary directory, then takes each image of iconImages() in
// turn. The tool's PNG must equal the committed one byte for byte, and the committed one, once
// decoded, must have the image's size and pixels.
TEST(Icon, CommittedPngsAreTheToolsOutput) {
  std::string dirTemplate = (fs::temp_directory_path() / "skydraft-icons-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so dir is taken from it only after this
  // call.
  ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
  const fs::path dir = dirTemplate;
  const std::string command =
      std::string("'") + SKYDRAFT_MAKE_ICONS_EXE + "' '" + dir.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const IconImage& image : iconImages()) {
    const std::string name = "skydraft-" + std::to_string(image.size) + ".png";
    const fs::path committed = fs::path(SKYDRAFT_SOURCE_DIR) / "desktop/icons" / name;
    EXPECT_EQ(readFileBytes(dir / name), readFileBytes(committed))
        << name << " is not the tool's output";
    int width = 0, height = 0;
    const auto pixels = readPngArgb(committed, &width, &height);
    // Fatal, because the decoded pixels are dereferenced below.
    ASSERT_TRUE(pixels) << name;
    EXPECT_EQ(width, image.size);
    EXPECT_EQ(height, image.size);
    EXPECT_EQ(*pixels, image.argb) << name;
  }
  fs::remove_all(dir);
}

}  // namespace
