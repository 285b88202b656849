// The window on a desktop: a 1920x1200 Xvfb screen managed by openbox. The
// window's icon is the hand-drawn PNGs at every size, its class is the one
// the desktop entry names, its frame fits the usable area at any --scale and
// it cannot be made smaller than the screen; a close while a slow lp runs ends
// the program at once with the job kept. Without a display the program says
// which display it could not open. Skipped when Xvfb, openbox or xdotool is
// absent.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/fixture_dir.h"
#include "support/png_read.h"
#include "support/screen_text.h"
#include "window/x_screen.h"
#include "window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kSource = SKYDRAFT_SOURCE_DIR;

// A fresh directory for one test, removed when the test passed.
struct WorkDir {
  explicit WorkDir(const std::string& name)
      : path(fs::temp_directory_path() /
             ("skydraft-desktop-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~WorkDir() {
    if (!::testing::Test::HasFailure()) fs::remove_all(path);
  }
  fs::path path;
};

// The screen a capture shows, for reading its text back.
Screen screenOf(const std::vector<uint8_t>& indices) {
  Screen screen;
  std::array<uint8_t, Screen::kWidth * Screen::kHeight> pixels{};
  for (size_t i = 0; i < pixels.size() && i < indices.size(); ++i) pixels[i] = indices[i];
  screen.restorePixels(pixels);
  return screen;
}

class Desktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!onPath("Xvfb") || !onPath("openbox") || !onPath("xdotool")) return;
    display_ = new VirtualDisplay(1920, 1200);
    if (!display_->name().empty()) wm_ = new WindowManager(display_->name());
  }
  static void TearDownTestSuite() {
    delete wm_;
    delete display_;
    wm_ = nullptr;
    display_ = nullptr;
  }
  void SetUp() override {
    if (display_ == nullptr) GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
    ASSERT_TRUE(wm_ != nullptr && wm_->running()) << "openbox did not start";
    x_ = std::make_unique<XScreen>(display_->name());
    ASSERT_TRUE(x_->open());
  }

  // The program's window, started in `dir` with `args` before the data.
  std::unique_ptr<Child> start(const fs::path& dir, std::vector<std::string> args,
                               const ChildOptions& options = {}) {
    args.insert(args.begin(), SKYDRAFT_EXE);
    args.push_back((kSource / "data").string());
    return std::make_unique<Child>(args, dir, display_->name(), options);
  }

  XWindow windowOf(const Child& child) {
    return x_->findWindow(10s, static_cast<unsigned long>(child.pid()));
  }

  static VirtualDisplay* display_;
  static WindowManager* wm_;
  std::unique_ptr<XScreen> x_;
};

VirtualDisplay* Desktop::display_ = nullptr;
WindowManager* Desktop::wm_ = nullptr;

TEST_F(Desktop, IconIsTheHandDrawnImageAtEachSize) {
  WorkDir work("icon");
  auto window = start(work.path, {});
  const XWindow w = windowOf(*window);
  ASSERT_NE(w, 0u) << "no window appeared";
  // _NET_WM_ICON: width, height, then width x height ARGB pixels, per image.
  const std::vector<unsigned long> icon = x_->cardinals(w, "_NET_WM_ICON");
  ASSERT_FALSE(icon.empty()) << "no _NET_WM_ICON";
  std::vector<int> sizes;
  for (size_t i = 0; i + 2 <= icon.size();) {
    const int width = static_cast<int>(icon[i]), height = static_cast<int>(icon[i + 1]);
    ASSERT_EQ(width, height);
    ASSERT_LE(i + 2 + static_cast<size_t>(width) * height, icon.size());
    sizes.push_back(width);
    int pngWidth = 0, pngHeight = 0;
    const fs::path png = kSource / "desktop/icons" / ("skydraft-" + std::to_string(width) + ".png");
    const auto expected = readPngArgb(png, &pngWidth, &pngHeight);
    ASSERT_TRUE(expected) << png;
    ASSERT_EQ(pngWidth, width);
    int differing = 0;
    for (int p = 0; p < width * height; ++p) {
      if ((icon[i + 2 + p] & 0xFFFFFFFFu) != (*expected)[p]) ++differing;
    }
    EXPECT_EQ(differing, 0) << "pixels unlike " << png;
    i += 2 + static_cast<size_t>(width) * height;
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

TEST_F(Desktop, ClassIsTheDesktopEntrysStartupWMClass) {
  const std::string entry = readFileBytes(kSource / "desktop/skydraft.desktop");
  const size_t at = entry.find("\nStartupWMClass=");
  ASSERT_NE(at, std::string::npos) << "the desktop entry names no StartupWMClass";
  const size_t from = at + std::string("\nStartupWMClass=").size();
  const std::string wmClass = entry.substr(from, entry.find('\n', from) - from);

  WorkDir work("class");
  auto window = start(work.path, {});
  const XWindow w = windowOf(*window);
  ASSERT_NE(w, 0u) << "no window appeared";
  EXPECT_EQ(x_->windowClass(w), (std::vector<std::string>{wmClass, wmClass}));
}

// The window at each --scale: its inside at the expected scale, its frame
// (openbox's _NET_FRAME_EXTENTS) inside the work area, and a note on standard
// error exactly when a given scale was reduced.
TEST_F(Desktop, FramedWindowFitsTheUsableAreaAtAnyScale) {
  const struct {
    std::vector<std::string> args;
    int scale;
    bool reduced;
  } cases[] = {
      {{}, 2, false},
      {{"--scale", "1"}, 1, false},
      {{"--scale", "2"}, 2, false},
      {{"--scale", "3"}, 2, true},
      {{"--scale", "8"}, 2, true},
  };
  const std::vector<unsigned long> area = x_->cardinals(0, "_NET_WORKAREA");
  ASSERT_GE(area.size(), 4u) << "openbox published no work area";
  const XScreen::Rect screen = x_->screenSize();
  ASSERT_EQ(screen.width, 1920);
  ASSERT_EQ(screen.height, 1200);
  for (const auto& c : cases) {
    const std::string label = c.args.empty() ? "default" : c.args[1];
    WorkDir work("scale-" + label);
    ChildOptions options;
    options.outputFile = work.path / "stderr.txt";
    auto window = start(work.path, c.args, options);
    const XWindow w = windowOf(*window);
    ASSERT_NE(w, 0u) << label;
    // The frame is known once openbox has framed the window.
    std::vector<unsigned long> frame;
    waitUntil(5s, [&] {
      frame = x_->cardinals(w, "_NET_FRAME_EXTENTS");
      return frame.size() == 4;
    });
    ASSERT_EQ(frame.size(), 4u) << label;  // left, right, top, bottom
    // Then the program shrinks and moves the window where it must: it is
    // done once the window has its scale and its frame lies in the area.
    XScreen::Rect r;
    long left = 0, top = 0, right = 0, bottom = 0;
    waitUntil(5s, [&] {
      r = x_->geometry(w);
      left = r.x - static_cast<long>(frame[0]);
      top = r.y - static_cast<long>(frame[2]);
      right = r.x + r.width + static_cast<long>(frame[1]);
      bottom = r.y + r.height + static_cast<long>(frame[3]);
      return r.width == 640 * c.scale && r.height == 480 * c.scale &&
             left >= static_cast<long>(area[0]) && top >= static_cast<long>(area[1]) &&
             right <= static_cast<long>(area[0] + area[2]) &&
             bottom <= static_cast<long>(area[1] + area[3]);
    });
    EXPECT_EQ(r.width, 640 * c.scale) << label;
    EXPECT_EQ(r.height, 480 * c.scale) << label;
    EXPECT_GE(left, static_cast<long>(area[0])) << label;
    EXPECT_GE(top, static_cast<long>(area[1])) << label;
    EXPECT_LE(right, static_cast<long>(area[0] + area[2])) << label;
    EXPECT_LE(bottom, static_cast<long>(area[1] + area[3])) << label;
    x_->requestClose(w);
    EXPECT_EQ(window->wait(10s), std::optional<int>(0)) << label;
    const std::string said = readFileBytes(options.outputFile);
    EXPECT_EQ(said.find("does not fit the display's usable area") != std::string::npos, c.reduced)
        << label << ": " << said;
    if (c.reduced) {
      EXPECT_NE(said.find("using --scale " + std::to_string(c.scale)), std::string::npos) << said;
    }
  }
}

TEST_F(Desktop, WindowIsNeverSmallerThanTheScreen) {
  WorkDir work("minimum");
  auto window = start(work.path, {"--scale", "1"});
  const XWindow w = windowOf(*window);
  ASSERT_NE(w, 0u) << "no window appeared";
  EXPECT_EQ(x_->minimumSize(w), (std::vector<int>{640, 480}));
  x_->requestSize(w, 300, 200);
  const XScreen::Rect r = x_->geometry(w);
  EXPECT_GE(r.width, 640);
  EXPECT_GE(r.height, 480);
}

// An lp that takes its time: it records its process id, reads the job and
// sleeps. While it runs the status row says the chart is being printed, the
// window repaints what was uncovered, and a close ends the program at once:
// lp stopped, the job kept in SKYDRAFT.PRN, no temporary file left.
TEST_F(Desktop, CloseWhileASlowLpRunsEndsThePrintAndKeepsTheJob) {
  WorkDir work("slow-lp");
  const fs::path bin = work.path / "bin";
  fs::create_directories(bin);
  const fs::path pidFile = work.path / "lp.pid";
  {
    std::ofstream lp(bin / "lp");
    // Written under another name and moved, so the test never reads it half written.
    lp << "#!/bin/sh\necho $$ > '" << pidFile.string() << ".new' && mv '" << pidFile.string()
       << ".new' '" << pidFile.string() << "'\ncat >/dev/null\nexec sleep 60\n";
  }
  fs::permissions(bin / "lp", fs::perms::owner_all);
  ChildOptions options;
  const char* path = std::getenv("PATH");
  options.environment = {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")};
  auto window = start(work.path, {"--scale", "1", "--printer", "lp"}, options);
  const XWindow w = windowOf(*window);
  ASSERT_NE(w, 0u) << "no window appeared";
  x_->focus(w);
  // The first chart is done once its status fields show (after the grid,
  // which would drop a key).
  ASSERT_TRUE(waitUntil(20s, [&] {
    return textAt(screenOf(x_->capture(w)), 60, 70, 4) == "120\xF8";
  })) << "no first chart";
  ASSERT_EQ(std::system(("DISPLAY=" + display_->name() + " xdotool type P").c_str()), 0);
  ASSERT_TRUE(waitUntil(10s, [&] { return fs::exists(pidFile); })) << "lp was not started";
  const pid_t lpPid = std::stoi(readFileBytes(pidFile));

  // The line was written before lp started; the window shows it soon after.
  std::vector<uint8_t> printing;
  waitUntil(5s, [&] {
    printing = x_->capture(w);
    return textAt(screenOf(printing), 60, 1, 11) == "Printing...";
  });
  EXPECT_EQ(textAt(screenOf(printing), 60, 1, 11), "Printing...");
  EXPECT_EQ(cellColour(screenOf(printing), 60, 1), 7);
  x_->coverAndUncover(w);
  EXPECT_TRUE(waitUntil(5s, [&] { return x_->capture(w) == printing; }))
      << "the uncovered window was not repainted";

  x_->requestClose(w);
  EXPECT_EQ(window->wait(5s), std::optional<int>(0)) << "the close did not end the program";
  EXPECT_EQ(kill(lpPid, 0) == -1 && errno == ESRCH, true) << "lp still runs";
  kill(lpPid, SIGKILL);
  EXPECT_EQ(fs::file_size(work.path / "SKYDRAFT.PRN"), 41303u) << "the job was not kept whole";
  EXPECT_FALSE(fs::exists(work.path / "SKYDRAFT.T1$"));
  EXPECT_FALSE(fs::exists(work.path / "SKYDRAFT.T2$"));
}

// Runs without Xvfb: a display that nothing serves.
TEST(NoDisplay, ExitsWithStatusOneNamingTheDisplay) {
  int number = 6000 + getpid() % 3000;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
         fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
    ++number;
  }
  const std::string display = ":" + std::to_string(number);
  WorkDir work("no-display");
  ChildOptions options;
  options.outputFile = work.path / "stderr.txt";
  options.environment = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  Child window({SKYDRAFT_EXE, (kSource / "data").string()}, work.path, display, options);
  EXPECT_EQ(window.wait(20s), std::optional<int>(1)) << "it ran on without a display";
  const std::string said = readFileBytes(options.outputFile);
  EXPECT_NE(said.find("cannot open the display " + display + " (DISPLAY)"), std::string::npos)
      << said;

  // SDL's stand-in driver, asked for by name, still runs the program.
  options.environment = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  Child standIn({SKYDRAFT_EXE, (kSource / "data").string()}, work.path, display, options);
  EXPECT_EQ(standIn.wait(2s), std::nullopt) << readFileBytes(options.outputFile);
}

}  // namespace
