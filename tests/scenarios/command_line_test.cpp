// The skydraft executable itself: options, exit statuses and the screenshot.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/png_file.h"

namespace {

namespace fs = std::filesystem;

// Runs skydraft from the source directory with `arguments`; its exit status.
int runSkydraftExe(const std::string& arguments) {
  const std::string command = std::string("cd '") + SKYDRAFT_SOURCE_DIR + "' && '" + SKYDRAFT_EXE +
                              "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, HeadlessScreenshotIsTheFirstChart) {
  const fs::path shot = fs::temp_directory_path() / "skydraft-command-line-first.png";
  fs::remove(shot);
  ASSERT_EQ(runSkydraftExe("--headless --screenshot '" + shot.string() + "' data"), 0);
  const auto pixels = readPngIndices(shot);
  const auto golden = readPngIndices(fs::path(SKYDRAFT_SOURCE_DIR) / "tests/golden/first_chart.png");
  ASSERT_TRUE(pixels && golden);
  EXPECT_TRUE(*pixels == *golden);
  fs::remove(shot);
}

TEST(CommandLine, ExitStatuses) {
  const struct {
    const char* arguments;
    int status;
  } cases[] = {
      {"--help", 0},
      {"--headless --keys 'Enter Esc' data", 0},
      {"--headless nowhere", 1},             // File not found
      {"--bogus data", 2},                   // unknown option
      {"--keys Enter data", 2},              // a script needs --headless
      {"--headless --keys 'F11' data", 2},   // unknown key name
      {"--headless --keys 'click 5' data", 2},
      {"--headless --script /nonexistent/script data", 2},
      {"--headless --scale 0 data", 2},
      {"--headless --printer LPT1: data", 2},  // not a destination
      {"--headless --printer lp:-x data", 2},  // a queue name read as an option
      {"--headless --printer", 2},
      {"--headless --printer png:/dev/null/x.png --keys 'Enter' data", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(runSkydraftExe(c.arguments), c.status) << c.arguments;
}

}  // namespace
