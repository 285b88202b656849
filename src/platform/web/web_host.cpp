// The browser host. The program runs as ordinary blocking C++; emscripten's
// asyncify lets a poll suspend the whole call stack, hand control to the
// browser and resume when input (or the next slice of time) arrives.
#include "platform/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/web/dom_input.h"

namespace {

// While the program is busy, the browser gets control at least this often.
constexpr double kBusySliceMillis = 8;

WebHost* theHost = nullptr;

}  // namespace

// The page side lives in web_page.js (Module.skydraftPage).
// `rgba` holds 640x480 pixels, four bytes each, as ImageData wants them.
EM_JS(void, jsPresent, (const unsigned char* rgba, int width, int height), {
  Module.skydraftPage.present(
      new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
EM_JS(void, jsCursor, (int shown, int row, int column, int colour), {
  Module.skydraftPage.cursor(shown, row, column, colour);
});
// Suspends the program until the page calls the wake-up (on input or a load).
EM_JS(void, jsWaitForInput, (), {
  Asyncify.handleSleep(function(wakeUp) { Module.skydraftPage.waitForInput(wakeUp); });
});
// The same, but wakes the program after `millis` at the latest.
EM_JS(void, jsWaitForInputAtMost, (int millis), {
  Asyncify.handleSleep(function(wakeUp) {
    const timer = setTimeout(function() { Module.skydraftPage.wake(); }, millis);
    Module.skydraftPage.waitForInput(function() {
      clearTimeout(timer);
      wakeUp();
    });
  });
});
// Suspends the program for one turn of the browser's event loop.
EM_JS(void, jsYield, (), {
  Asyncify.handleSleep(function(wakeUp) { Module.skydraftPage.yieldOnce(wakeUp); });
});
EM_JS(void, jsWake, (), { Module.skydraftPage.wake(); });
EM_JS(void, jsBeep, (), { Module.skydraftPage.beep(); });
EM_JS(void, jsShowPointer, (int visible), { Module.skydraftPage.showPointer(visible); });
EM_JS(void, jsOfferDownload, (const char* path), {
  Module.skydraftPage.offerDownload(UTF8ToString(path));
});
EM_JS(void, jsRunStarted, (const char* dataDir), {
  Module.skydraftPage.runStarted(UTF8ToString(dataDir));
});
EM_JS(void, jsRunEnded, (int status), { Module.skydraftPage.runEnded(status); });

namespace {

DomInput keyInput(const EmscriptenKeyboardEvent& e) {
  DomInput in;
  in.kind = DomInput::Kind::KeyDown;
  in.key = e.key;
  in.alt = e.altKey;
  in.ctrl = e.ctrlKey;
  in.meta = e.metaKey;
  return in;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  const DomTranslation t = translateDomInput(keyInput(*e));
  if (t.event.kind != HostEvent::Kind::None && theHost != nullptr) theHost->queueInput(t.event);
  return t.claimed;
}

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void*) {
  DomInput in;
  in.kind = DomInput::Kind::MouseDown;
  in.button = e->button;
  in.x = e->targetX;
  in.y = e->targetY;
  emscripten_get_element_css_size("#screen", &in.cssWidth, &in.cssHeight);
  const DomTranslation t = translateDomInput(in);
  if (t.event.kind != HostEvent::Kind::None && theHost != nullptr) theHost->queueInput(t.event);
  return t.claimed;
}

}  // namespace

WebHost::WebHost() : frame_(Screen::kWidth * Screen::kHeight) {
  theHost = this;
  // Bytes R, G, B, A in memory (wasm is little-endian).
  for (int i = 0; i < 16; ++i) {
    rgba_[i] = 0xFF000000u | (uint32_t{kPalette[i].b} << 16) | (uint32_t{kPalette[i].g} << 8) |
               kPalette[i].r;
  }
  std::error_code ec;
  std::filesystem::create_directories(kPrintSpoolDir, ec);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, onKeyDown);
  emscripten_set_mousedown_callback("#screen", nullptr, true, onMouseDown);
}

WebHost::~WebHost() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_mousedown_callback("#screen", nullptr, true, nullptr);
  if (theHost == this) theHost = nullptr;
}

HostEvent WebHost::poll(const Screen& screen, bool drewSinceLastPoll) {
  double waitedMillis = 0;
  if (!requestedRun_ && queue_.empty() && !drewSinceLastPoll) {
    presentIfChanged(screen);
    offerPrintedJobs();
    const double start = emscripten_get_now();
    if (waitLimit_.count() > 0) {
      jsWaitForInputAtMost(static_cast<int>(waitLimit_.count()));
    } else {
      jsWaitForInput();
    }
    sliceStart_ = emscripten_get_now();
    waitedMillis = sliceStart_ - start;
  } else if (emscripten_get_now() - sliceStart_ >= kBusySliceMillis) {
    presentIfChanged(screen);
    jsYield();
    sliceStart_ = emscripten_get_now();
  }
  if (requestedRun_) {
    // A data load ends this run; the screen shown until the next run starts
    // is the last one drawn.
    presentIfChanged(screen);
    HostEvent end;
    end.kind = HostEvent::Kind::EndOfInput;
    return end;
  }
  HostEvent event;
  if (!queue_.empty()) {
    event = queue_.front();
    queue_.pop_front();
  }
  event.waited = std::chrono::microseconds(static_cast<long long>(waitedMillis * 1000));
  return event;
}

void WebHost::showPointer(bool visible) { jsShowPointer(visible ? 1 : 0); }

void WebHost::beep() { jsBeep(); }

void WebHost::beginRun(const std::string& dataDir) {
  queue_.clear();
  requestedRun_.reset();
  presentedChange_ = ~0ull;
  sliceStart_ = emscripten_get_now();
  jsRunStarted(dataDir.c_str());
}

void WebHost::waitAfterEnd(int exitStatus) {
  jsRunEnded(exitStatus);
  queue_.clear();
  for (;;) {
    if (requestedRun_) return;
    while (!queue_.empty()) {
      const HostEvent e = queue_.front();
      queue_.pop_front();
      if (e.kind == HostEvent::Kind::Key && (e.key == "\r" || e.key == " ")) return;
    }
    jsWaitForInput();
  }
}

std::optional<std::string> WebHost::takeRequestedRun() {
  std::optional<std::string> run = std::move(requestedRun_);
  requestedRun_.reset();
  return run;
}

void WebHost::queueInput(const HostEvent& event) {
  queue_.push_back(event);
  jsWake();
}

void WebHost::requestRun(const std::string& dataDir) {
  requestedRun_ = dataDir;
  jsWake();
}

void WebHost::presentIfChanged(const Screen& screen) {
  if (screen.changeCount() != presentedChange_) {
    const auto& pixels = screen.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) frame_[i] = rgba_[pixels[i] & 15];
    jsPresent(reinterpret_cast<const unsigned char*>(frame_.data()), Screen::kWidth,
              Screen::kHeight);
    presentedChange_ = screen.changeCount();
  }
  // The text cursor is an element over the canvas, never part of its pixels.
  const int look[4] = {screen.cursorShown() ? 1 : 0, screen.cursorRow(), screen.cursorColumn(),
                       screen.textColor() & 15};
  if (look[0] != presentedCursor_[0] || look[1] != presentedCursor_[1] ||
      look[2] != presentedCursor_[2] || look[3] != presentedCursor_[3]) {
    jsCursor(look[0], look[1], look[2], look[3]);
    for (int i = 0; i < 4; ++i) presentedCursor_[i] = look[i];
  }
}

void WebHost::offerPrintedJobs() {
  // Listed first: the page removes each file once it has taken it.
  std::vector<std::string> jobs;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(kPrintSpoolDir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec)) jobs.push_back(it->path().string());
  }
  for (const std::string& job : jobs) jsOfferDownload(job.c_str());
}

// The page's entry points.
extern "C" {

EMSCRIPTEN_KEEPALIVE void skydraft_request_run(const char* dataDir) {
  if (theHost != nullptr && dataDir != nullptr) theHost->requestRun(dataDir);
}

}  // extern "C"
