// The window against the headless host under a real X server: each row's key
// script is played to the window as real key and mouse events (xdotool),
// and every shot, and the screen before the window is closed, must be the
// headless host's PNG for the same script, pixel for pixel as colour indices.
// Closing the window (the window manager's WM_DELETE_WINDOW) must end the
// program with the row's exit status. Skipped when Xvfb or xdotool is absent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/headless/png_file.h"
#include "platform/key_codes.h"
#include "support/png_read.h"
#include "window/x_screen.h"
#include "window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One row: a key script in the --keys language, the data directory (relative
// to the source tree, or a fixture made by `makeData`), and the exit status
// after the window is closed at the end of the script.
struct WindowCase {
  const char* name;
  const char* script;
  const char* data;  // "data", "bad-record" or "missing-names" (fixtures below)
  int exitStatus;
  const char* options = "";  // more options for both runs, separated by blanks
};

// Adding a row is one line. In the window an `idle` waits until the screen
// has settled, so a key never reaches the grid's check for its cancel key.
const WindowCase kCases[] = {
    {"FirstChart", "", "data", 0},
    {"FirstChartAfterTheGrid", "idle 35 shot chart.png", "data", 0},
    {"PanAndZoom", "idle 35 PgUp idle 35 Right idle 35 Up idle 35", "data", 0},
    {"IdentifyByKey", "idle 35 S idle 1", "data", 0},
    {"IdentifyByClick", "idle 35 click 300 200 idle 1", "data", 0},
    {"ColouringWithItsFigure", "idle 35 F6 F9 \"ori\" idle 35", "data", 0},
    {"WidthPrompt", "idle 35 W \"45\" Enter idle 35", "data", 0},
    {"CloseAtTheWidthPrompt", "idle 35 W \"4\" idle 1", "data", 0},
    {"CloseAtTheHelpPage", "idle 35 F1 idle 3000", "data", 0},
    {"HelpPageThenTheChart", "idle 35 F1 idle 1 Space idle 35", "data", 0},
    {"CloseAtTheLoadersPause", "", "bad-record", 0},
    {"CloseAtFileNotFound", "", "missing-names", 1},
    {"ZenithViewAnHourLater", "idle 35 + idle 35", "data", 0,
     "--observer 52.5N,13.4E --at 2026-12-24T21:00+01:00"},
};

// The row's options, one argument per blank-separated word.
std::vector<std::string> optionsOf(const WindowCase& c) {
  std::vector<std::string> words;
  std::istringstream in(c.options);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name << " {" << c.script << "}"; }

// A data directory for a row, made under `work`; its name relative to `work`,
// where both runs start, so the pages that show file names match.
fs::path makeData(const std::string& kind, const fs::path& work) {
  const fs::path source = fs::path(SKYDRAFT_SOURCE_DIR) / "data";
  const fs::path dir = work / kind;
  if (kind == "data") {
    fs::create_directory_symlink(source, dir);
    return kind;
  }
  fs::create_directories(dir);
  for (const char* name : {"SKYDRAFT.DAT", "SKYDRAFT.NAM", "SKYDRAFT.CON", "SKYDRAFT.LIN"}) {
    if (kind == "missing-names" && std::string(name) == "SKYDRAFT.NAM") continue;
    fs::copy_file(source / name, dir / name, fs::copy_options::overwrite_existing);
  }
  if (kind == "bad-record") {
    std::ofstream(dir / "SKYDRAFT.DAT", std::ios::app) << "TOO SHORT\r\n";
  }
  return kind;
}

// Where two screens differ, in one line; empty when they do not.
std::string difference(const std::vector<uint8_t>& window, const std::vector<uint8_t>& headless) {
  if (window.size() != headless.size()) return "sizes differ";
  long count = 0;
  std::string first;
  for (size_t i = 0; i < window.size(); ++i) {
    if (window[i] == headless[i]) continue;
    if (count++ == 0) {
      first = "first at (" + std::to_string(i % 640) + ", " + std::to_string(i / 640) +
              "): window " + std::to_string(window[i]) + ", headless " +
              std::to_string(headless[i]);
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, " + first;
}

// The xdotool key name of a DOS key string, or empty for a character typed as text.
std::string xdotoolKey(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    const char scan = key[1];
    if (scan >= kScanF1 && scan <= kScanF10) return "F" + std::to_string(scan - kScanF1 + 1);
    switch (scan) {
      case kScanHome: return "Home";
      case kScanUp: return "Up";
      case kScanPgUp: return "Prior";
      case kScanLeft: return "Left";
      case kScanRight: return "Right";
      case kScanDown: return "Down";
      case kScanPgDn: return "Next";
      case kScanDel: return "Delete";
      case kScanAltF1: return "alt+F1";
      case kScanAltF2: return "alt+F2";
      default: return "";
    }
  }
  switch (key[0]) {
    case kKeyEnter: return "Return";
    case kKeyEsc: return "Escape";
    case kKeyBackspace: return "BackSpace";
    case kKeyTab: return "Tab";
    case ' ': return "space";
    default: return "";
  }
}

class WindowAgainstHeadless : public ::testing::TestWithParam<WindowCase> {
 protected:
  static void SetUpTestSuite() {
    if (onPath("Xvfb") && onPath("xdotool")) display_ = new VirtualDisplay();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void xdotool(const std::string& arguments) {
    const std::string command = "DISPLAY=" + display_->name() + " xdotool " + arguments +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The window's screen once it has stopped changing: the same for 300 ms, or
  // only going round screens already seen for 1.5 s (a blinking text cursor,
  // whose half period is shorter than 300 ms, and the help page's prompt,
  // which blinks as well).
  std::vector<uint8_t> settled(XScreen& x, XWindow w) {
    std::vector<uint8_t> last = x.capture(w);
    std::vector<std::vector<uint8_t>> seen{last};  // the screens of a blink cycle
    auto stableSince = Clock::now();
    auto cyclingSince = Clock::now();
    const auto end = Clock::now() + 15s;
    while (Clock::now() < end && Clock::now() - stableSince < 300ms &&
           (seen.size() < 2 || Clock::now() - cyclingSince < 1500ms)) {
      std::this_thread::sleep_for(50ms);
      std::vector<uint8_t> now = x.capture(w);
      if (now == last) continue;
      if (std::find(seen.begin(), seen.end(), now) == seen.end()) {
        if (seen.size() >= 8) seen.erase(seen.begin());  // a redraw, not a blink
        seen.push_back(now);
        cyclingSince = Clock::now();
      }
      last = std::move(now);
      stableSince = Clock::now();
    }
    return last;
  }

  // The window matches the headless PNG, allowing two seconds for it to get
  // there (a blinking cursor or prompt, a redraw in progress); saves the window's
  // screen beside the PNG when it never does.
  void expectSame(XScreen& x, XWindow w, const fs::path& png, const std::string& what) {
    const auto headless = readPngIndices(png);
    ASSERT_TRUE(headless) << "the headless run wrote no " << png;
    std::vector<uint8_t> window = settled(x, w);
    std::string diff = difference(window, *headless);
    for (auto end = Clock::now() + 2s; !diff.empty() && Clock::now() < end;) {
      std::this_thread::sleep_for(50ms);
      window = x.capture(w);
      diff = difference(window, *headless);
    }
    if (!diff.empty()) {
      const fs::path saved = fs::path(png).replace_extension(".window.png");
      std::string error;
      writePngIndices(saved, window.data(), 640, 480, error);
      ADD_FAILURE() << what << ": " << diff << " (the window's screen: " << saved << ")";
    }
  }

  static VirtualDisplay* display_;
};

VirtualDisplay* WindowAgainstHeadless::display_ = nullptr;

TEST_P(WindowAgainstHeadless, SameScreensAndCleanClose) {
  if (display_ == nullptr) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
  const WindowCase& c = GetParam();

  const fs::path work = fs::temp_directory_path() /
                        ("skydraft-window-" + std::string(c.name) + "-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path data = makeData(c.data, work);
  std::string error;
  const auto script = parseKeyScript(c.script, ScriptOrigin::Inline, "--keys", error);
  ASSERT_TRUE(script) << error;

  // The window always has a pointer, so the headless host gets one too.
  const std::vector<std::string> options = optionsOf(c);
  Child headless(joined(joined({SKYDRAFT_EXE, "--headless", "--mouse"}, options),
                        {"--keys", c.script, "--screenshot", "final.png", data.string()}),
                 work, "");
  ASSERT_EQ(headless.wait(20s), std::optional<int>(c.exitStatus)) << "the headless run";

  Child window(joined(joined({SKYDRAFT_EXE, "--scale", "1"}, options), {data.string()}), work,
               display_->name());
  XScreen x(display_->name());
  ASSERT_TRUE(x.open());
  const XWindow w = x.findWindow(10s, static_cast<unsigned long>(window.pid()));
  ASSERT_NE(w, 0u) << "no window appeared";
  x.focus(w);
  for (const ScriptStep& step : *script) {
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        if (const std::string name = xdotoolKey(step.key); !name.empty()) {
          xdotool("key " + name);
        } else {
          xdotool("type -- '" + step.key + "'");
        }
        break;
      case ScriptStep::Kind::Click:
        xdotool("mousemove --window " + std::to_string(w) + " " + std::to_string(step.x) + " " +
                       std::to_string(step.y) + " click 1");
        break;
      case ScriptStep::Kind::Idle:
        settled(x, w);
        break;
      case ScriptStep::Kind::Shot:
        expectSame(x, w, work / step.file, "shot " + step.file);
        break;
    }
  }
  expectSame(x, w, work / "final.png", "the screen before closing");
  x.requestClose(w);
  EXPECT_EQ(window.wait(10s), std::optional<int>(c.exitStatus)) << "closing the window";
  if (!HasFailure()) fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowAgainstHeadless, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
