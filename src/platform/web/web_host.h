// The browser host: the screen drawn on the page's canvas, DOM keys and
// left-button presses as host events, beeps through Web Audio, print jobs
// offered as downloads. Only built with emscripten.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

// Where the print path leaves finished jobs in the in-memory file system:
// every file that appears here is offered to the user as a download (and a
// PNG is shown as a preview), then removed.
inline constexpr const char* kPrintSpoolDir = "/print";

class WebHost : public Host {
 public:
  WebHost();
  ~WebHost() override;

  // Each poll that finds nothing after nothing was drawn shows the screen and
  // gives the browser control until the next input arrives. While the
  // program draws, the screen is shown and the browser runs at least every
  // few milliseconds, so the page never freezes. A data load from the page
  // ends the input of the current run.
  HostEvent poll(const Screen& screen, bool drewSinceLastPoll) override;
  // A limited wait also wakes on a timer, and the poll reports how long it
  // waited (the help page's prompt blinks by it).
  void setWaitLimit(std::chrono::milliseconds limit) override { waitLimit_ = limit; }

  bool pointerAvailable() const override { return true; }
  void showPointer(bool visible) override;
  // A page cannot move the user's pointer; the request is ignored.
  void warpPointer(int, int) override {}
  void beep() override;

  // A fresh run on `dataDir` (named as on the command line): queued input
  // and the end of input are forgotten, the page is told what runs.
  void beginRun(const std::string& dataDir);
  // Shows the screen a run ended with (Q hides the crosshair after the last
  // poll, a fatal loading error leaves its report).
  void showFinalScreen(const Screen& screen) { presentIfChanged(screen); }
  // The run ended by itself (Q, or a data file that could not be opened):
  // waits until Enter or Space asks for it again, or a data load.
  void waitAfterEnd(int exitStatus);
  // The directory a data load asked for, once; nullopt when none is pending.
  std::optional<std::string> takeRequestedRun();

  // Called by the page.
  void queueInput(const HostEvent& event);
  void requestRun(const std::string& dataDir);

 private:
  void presentIfChanged(const Screen& screen);
  void offerPrintedJobs();

  std::array<uint32_t, 16> rgba_{};
  std::vector<uint32_t> frame_;
  std::deque<HostEvent> queue_;
  std::optional<std::string> requestedRun_;
  unsigned long long presentedChange_ = ~0ull;
  int presentedCursor_[4] = {-1, -1, -1, -1};
  double sliceStart_ = 0;
  std::chrono::milliseconds waitLimit_{0};
};
