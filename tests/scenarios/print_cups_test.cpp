// The whole program printing: to a real CUPS server of the test's own (a
// private cupsd with a queue whose device is a file), and from a current
// directory that cannot take the temporary files (run as another user).
// Also the horizon and help keys through the command loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pcl_page.h"
#include "scenarios/scenario.h"
#include "support/fixture_dir.h"
#include "support/other_user.h"
#include "support/png_read.h"
#include "support/private_cups.h"
#include "support/run_command.h"
#include "support/screen_text.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool executable(const char* path) { return ::access(path, X_OK) == 0; }

// A copy of the scenarios' small sky in `dir`, so that no other test process
// re-creating the shared fixture can pull it away mid-run.
fs::path skyIn(const fs::path& dir) {
  const fs::path sky = dir / "sky";
  fs::copy(makeFixtureSky(), sky, fs::copy_options::recursive);
  return sky;
}

// A screenshot read back into a Screen, for its text.
Screen screenFrom(const fs::path& png) {
  Screen s;
  const auto pixels = readPngIndices(png);
  std::array<uint8_t, Screen::kWidth * Screen::kHeight> a{};
  if (pixels && pixels->size() == a.size()) std::copy(pixels->begin(), pixels->end(), a.begin());
  s.restorePixels(a);
  return s;
}

// A queue for raw jobs whose device is a file. A raw queue proper ("-m raw")
// runs no program at all for a file device, so nothing would reach it; this
// one names CUPS's pass-through filter, which copies the job unchanged.
const char* kPassThroughPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"SKYRAW.PPD\"\n"
    "*Manufacturer: \"Test\"\n*Product: \"(Raw file)\"\n*ModelName: \"Raw file\"\n"
    "*ShortNickName: \"Raw file\"\n*NickName: \"Raw file\"\n*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
    "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
    "*cupsFilter: \"application/vnd.cups-raw 0 gziptoany\"\n"
    "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: Letter\n*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n*DefaultImageableArea: Letter\n"
    "*ImageableArea Letter/US Letter: \"18 36 594 756\"\n*DefaultPaperDimension: Letter\n"
    "*PaperDimension Letter/US Letter: \"612 792\"\n";

TEST(PrintScenario, JobReachesARealCupsQueueByteForByte) {
  if (!executable("/usr/sbin/cupsd") || !executable("/usr/sbin/lpadmin") ||
      !executable("/usr/bin/lp") || !executable("/usr/lib/cups/filter/gziptoany")) {
    GTEST_SKIP() << "CUPS (cups, cups-client) is not installed";
  }
  if (::geteuid() != 0) GTEST_SKIP() << "a private cupsd needs root here";
  // cupsd runs its filter and backend as the user lp, which must reach the
  // queue's device file wherever the checkout and TMPDIR are.
  std::string why;
  const OtherUserTree tree = makeOtherUserTree(SKYDRAFT_EXE, why);
  if (tree.root.empty()) GTEST_SKIP() << why;
  const fs::path dir = tree.root;
  const fs::path sky = skyIn(dir);
  const fs::path device = dir / "device.prn";
  std::ofstream(device).close();
  fs::permissions(device, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
  std::ofstream(dir / "raw.ppd") << kPassThroughPpd;
  {
    PrivateCups cups(dir / "cups");
    std::string error;
    ASSERT_TRUE(cups.start(error)) << error;
    ASSERT_EQ(runIn({"lpadmin", "-p", "skyq", "-E", "-v", "file://" + device.string(), "-P",
                     (dir / "raw.ppd").string()},
                    dir, {cups.serverEnv()}),
              0);
    const std::string keys = "idle 35 P";
    ASSERT_EQ(
        runIn({SKYDRAFT_EXE, "--headless", "--keys", keys, "--printer", "lp:skyq", sky.string()},
              dir, {cups.serverEnv()}),
        0);
    // The same chart printed to a file: what the device must hold.
    ASSERT_EQ(runIn({SKYDRAFT_EXE, "--headless", "--keys", keys, "--printer", "file:expected.prn",
                     sky.string()},
                    dir),
              0);
    for (int i = 0; i < 200 && fs::file_size(device) < 41303; ++i) std::this_thread::sleep_for(50ms);
  }
  const std::string expected = readFileBytes(dir / "expected.prn");
  const std::string got = readFileBytes(device);
  ASSERT_EQ(expected.size(), 41303u);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected) << "the device must get the job and its form feed unchanged";
  std::string error;
  const auto page = decodePclJob(got, error);
  ASSERT_TRUE(page) << error;
  EXPECT_EQ(page->rows.size(), 480u);
  EXPECT_EQ(page->formFeeds, 1);
  EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.PRN"));
  EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.T1$"));
  fs::remove_all(dir);
}

// Root ignores permissions, so the program runs as "nobody" in a directory
// only root may write to.
TEST(PrintScenario, CurrentDirectoryThatCannotTakeTheFiles) {
  if (const std::string why = cannotActAsAnotherUser(); !why.empty()) GTEST_SKIP() << why;
  // Everything nobody needs lies in a tree it can reach, wherever the
  // checkout and TMPDIR are.
  std::string why;
  const OtherUserTree tree = makeOtherUserTree(SKYDRAFT_EXE, why);
  if (tree.root.empty()) GTEST_SKIP() << why;
  const fs::path dir = tree.root;
  const fs::path here = dir / "here", out = dir / "out";
  fs::create_directories(here);
  fs::create_directories(out);
  fs::permissions(out, fs::perms::all);
  const fs::path sky = skyIn(dir);
  fs::permissions(sky, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  const std::string shot = (out / "after.png").string();
  ASSERT_EQ(runIn({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--",
                   tree.executable.string(), "--headless", "--keys", "idle 35 P shot " + shot,
                   "--printer", "file:" + (out / "job.prn").string(), sky.string()},
                  here),
            0);
  const Screen s = screenFrom(shot);
  const std::string message = "Print failed: SKYDRAFT.T1$: Permission denied";
  EXPECT_EQ(textAt(s, 60, 1, static_cast<int>(message.size())), message);
  EXPECT_EQ(cellColour(s, 60, 1), 12);
  EXPECT_TRUE(fs::is_empty(here));
  EXPECT_FALSE(fs::exists(out / "job.prn"));
  // The chart is the one before P, not the whitened one: the star glyphs
  // keep their colours.
  int coloured = 0;
  for (int y = 0; y < 470; ++y) {
    for (int x = 0; x < 640; ++x) coloured += s.at(x, y) != 0 && s.at(x, y) != 15;
  }
  EXPECT_GT(coloured, 0);
  fs::remove_all(dir);
}

TEST(HorizonScenario, HorizonThenRepaintBringsTheChartBack) {
  const fs::path dir = makeFixtureDir("horizon", {});
  const fs::path sky = skyIn(dir);
  const auto outside = [](const Screen& s) {
    int n = 0;
    for (int y = 0; y < 470; ++y)
      for (int x = 0; x < 640; ++x)
        n += s.at(x, y) != 0 && (x - 320) * (x - 320) + (y - 235) * (y - 235) > 194 * 194;
    return n;
  };
  const std::string keys = "idle 35 W \"300\" Enter idle 35 H";
  const ScenarioRun withHorizon = runScenario(keys, sky);
  EXPECT_EQ(outside(withHorizon.screen()), 0);
  EXPECT_EQ(textAt(withHorizon.screen(), 60, 1, 20), std::string(20, ' '));
  const ScenarioRun repainted = runScenario(keys + " Enter idle 35", sky);
  EXPECT_GT(outside(repainted.screen()), 0);
  fs::remove_all(dir);
}

// The key that ends the help page is used up: H here must not reach the
// command loop (it would refuse the 120-degree field on the status row).
TEST(HelpScenario, KeyEndingThePageIsNotACommand) {
  const fs::path dir = makeFixtureDir("help", {});
  const fs::path sky = skyIn(dir);
  const ScenarioRun r = runScenario("idle 35 F1 H idle 35", sky);
  EXPECT_EQ(r.exitStatus, 0);
  const std::string row = rowText(r.screen(), 60);
  EXPECT_EQ(row.find("Set WIDTH"), std::string::npos) << row;
  EXPECT_NE(row.find("CURSOR"), std::string::npos) << "the chart is replotted: " << row;
  EXPECT_NE(rowText(r.screen(), 3).substr(0, 4), "HELP");
  fs::remove_all(dir);
}

// --print-format pdf through a real CUPS: the queue's driver is the generic
// PostScript printer CUPS ships, so its filters turn the chart's PDF into
// PostScript, and the file device must receive one page of it.
TEST(PrintScenario, PdfBecomesPostScriptOnAGenericQueue) {
  if (!executable("/usr/sbin/cupsd") || !executable("/usr/sbin/lpadmin") ||
      !executable("/usr/bin/lp") || !executable("/usr/lib/cups/filter/pdftops")) {
    GTEST_SKIP() << "CUPS and its filters (cups, cups-client, cups-filters) are not installed";
  }
  if (::geteuid() != 0) GTEST_SKIP() << "a private cupsd needs root here";
  // cupsd runs its filters and backend as the user lp, which must reach the
  // spool and the device file wherever the checkout and TMPDIR are.
  std::string why;
  const OtherUserTree tree = makeOtherUserTree(SKYDRAFT_EXE, why);
  if (tree.root.empty()) GTEST_SKIP() << why;
  const fs::path dir = tree.root;
  const fs::path device = dir / "device.ps";
  std::ofstream(device).close();
  fs::permissions(device, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
  std::string got;
  {
    PrivateCups cups(dir / "cups");
    std::string error;
    ASSERT_TRUE(cups.start(error)) << error;
    ASSERT_EQ(runIn({"lpadmin", "-p", "skyps", "-E", "-v", "file://" + device.string(), "-m",
                     "drv:///sample.drv/generic.ppd"},
                    dir, {cups.serverEnv()}),
              0);
    ASSERT_EQ(runIn({SKYDRAFT_EXE, "--headless", "--keys", "idle 35 P", "--printer", "lp:skyps",
                     "--print-format", "pdf", SKYDRAFT_SOURCE_DIR "/data"},
                    dir, {cups.serverEnv()}),
              0);
    // The filters take a moment: the job is done when the queue is empty.
    for (int i = 0; i < 600; ++i) {
      std::string jobs;
      if (runCapturing({"lpstat", "-o", "skyps"}, dir, jobs, {cups.serverEnv()}) == 0 &&
          jobs.empty() && fs::file_size(device) > 0) {
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    got = readFileBytes(device);
  }
  ASSERT_EQ(got.substr(0, 4), "%!PS") << got.substr(0, 200);
  int pages = 0;
  for (std::size_t at = 0; (at = got.find("\n%%Page: ", at)) != std::string::npos; ++at) ++pages;
  EXPECT_EQ(pages, 1) << got.size() << " bytes, ending "
                      << got.substr(got.size() - std::min<std::size_t>(got.size(), 120));
  EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.PRN"));
  fs::remove_all(dir);
}

}  // namespace
