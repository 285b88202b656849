// The browser host: the screen drawn on the page's canvas, the page's keys
// and left-button presses (or taps) as host events, beeps through Web Audio,
// printed jobs offered as links. Only built with emscripten.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/screen.h"

// Where the print path leaves finished jobs in the page's in-memory files:
// the files that appear here are offered to the user as links to download
// (a PNG also shown as a preview), then removed.
inline constexpr const char* kPrintSpoolDir = "/print";

// The page never blocks: a poll that finds no input yields, and the program
// returns to the browser (see web_main.cpp, which steps it). Input and data
// loads from the page call the wake-up, which steps the program again.
class WebHost : public Host {
 public:
  WebHost();
  ~WebHost() override;

  // The next queued input; Yield when there is none; the end of input once a
  // data load asked for a new run.
  HostEvent poll(const Screen& screen, bool drewSinceLastPoll) override;

  bool pointerAvailable() const override { return true; }
  void showPointer(bool visible) override;
  // A page cannot move the user's pointer; the request is ignored.
  void warpPointer(int, int) override {}
  void beep() override;

  // Called whenever input or a data load arrives.
  void setWakeUp(void (*wakeUp)()) { wakeUp_ = wakeUp; }

  // A fresh run on the data in `folder` (a folder at the file system's
  // root: "sky", "own1", ...): queued input and the end of input are
  // forgotten, the page is told what runs.
  void beginRun(const std::string& folder);
  // The program waits for the user: the screen and the text cursor are
  // shown, finished print jobs are offered, the page is told.
  void showWaiting(const Screen& screen);
  // The run ended by itself (Q, or a data file that could not be opened):
  // the screen it ended with is shown and the page says how to go on.
  void showEnded(const Screen& screen, int exitStatus);
  // The loader paused on a line of the star file in the wrong format.
  void tellLoadPaused();
  // The run's data is loaded and its first chart drawn; `formatErrors`
  // lines of the star file were reported and left out.
  void tellLoaded(int formatErrors);
  // After the end of a run: true when Enter or Space asked for it again
  // (other keys are dropped).
  bool takeRestartKey();
  bool runRequested() const { return requestedRun_.has_value(); }
  // The directory a data load asked for, once; nullopt when none is pending.
  std::optional<std::string> takeRequestedRun();

  // Called by the page.
  void queueInput(const HostEvent& event);
  void requestRun(const std::string& dataDir);

 private:
  void presentIfChanged(const Screen& screen);
  void offerPrintedJobs();

  std::array<uint32_t, 16> rgba_{};
  std::array<uint64_t, 256> rgbaPairs_{};  // two pixels: the first in the low half
  static constexpr std::size_t kFramePixels = std::size_t{Screen::kWidth} * Screen::kHeight;
  // The canvas's pixels as RGBA.
  std::unique_ptr<uint32_t[]> frame_{new uint32_t[kFramePixels]};
  // The colour indices on the canvas (all 0 at first).
  std::vector<uint8_t> shown_;
  std::deque<HostEvent> queue_;
  std::optional<std::string> requestedRun_;
  std::string folder_;
  void (*wakeUp_)() = nullptr;
  unsigned long long presentedChange_ = ~0ull;
  int presentedCursor_[4] = {-1, -1, -1, -1};
  int pointerWanted_ = 1, pointerShown_ = -1;
};
