// The browser host: a poll never waits; with no input queued it yields, and
// the program returns to the browser until input arrives.
#include "platform/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/web/dom_input.h"
#include "platform/web/memory_files.h"

namespace {

WebHost* theHost = nullptr;

}  // namespace

// The page side lives in web_page.js (Module.skydraftPage).
// `rgba` holds 640x480 pixels, four bytes each, as ImageData wants them;
// the `columns` x `rows` pixels from (left, top) hold every change since the
// last call.
EM_JS(void, jsPresent,
      (const unsigned char* rgba, int width, int height, int left, int top, int columns, int rows), {
  Module.skydraftPage.present(rgba, width, height, left, top, columns, rows);
});
// `count` words from `words` set to `value` by the browser (TypedArray.fill):
// the same loop in the program would run in the unoptimised code a function
// gets for its first call.
EM_JS(void, jsFillWords, (uint32_t* words, int count, uint32_t value), {
  HEAPU32.fill(value, words >> 2, (words >> 2) + count);
});
EM_JS(void, jsCursor, (int shown, int row, int column, int colour), {
  Module.skydraftPage.cursor(shown, row, column, colour);
});
EM_JS(void, jsWaiting, (), { Module.skydraftPage.waiting(); });
EM_JS(void, jsBeep, (), { Module.skydraftPage.beep(); });
EM_JS(void, jsShowPointer, (int visible), { Module.skydraftPage.showPointer(visible); });
// A printed file handed to the page (copied there), then the job offered.
EM_JS(void, jsPrintedFile, (const char* name, const unsigned char* bytes, int size), {
  Module.skydraftPage.printedFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, jsOfferPrintedJobs, (), { Module.skydraftPage.offerPrintedJobs(); });
EM_JS(void, jsRunStarted, (const char* dataDir), {
  Module.skydraftPage.runStarted(UTF8ToString(dataDir));
});
EM_JS(void, jsRunEnded, (const char* folder, int status), {
  Module.skydraftPage.runEnded(UTF8ToString(folder), status);
});
EM_JS(void, jsLoadPaused, (const char* folder), {
  Module.skydraftPage.loadPaused(UTF8ToString(folder));
});
EM_JS(void, jsLoaded, (const char* folder, int formatErrors), {
  Module.skydraftPage.loaded(UTF8ToString(folder), formatErrors);
});

namespace {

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

WebHost::WebHost() {
  theHost = this;
  // Bytes R, G, B, A in memory (wasm is little-endian).
  for (int i = 0; i < 16; ++i) {
    rgba_[i] = 0xFF000000u | (uint32_t{kPalette[i].b} << 16) | (uint32_t{kPalette[i].g} << 8) |
               kPalette[i].r;
  }
  for (int i = 0; i < 256; ++i) rgbaPairs_[i] = rgba_[i & 15] | uint64_t{rgba_[i >> 4]} << 32;
  // An opaque canvas starts black, colour 0 of the palette: only what differs
  // from black is converted and drawn for the first chart.
  jsFillWords(frame_.get(), static_cast<int>(kFramePixels), rgba_[0]);
  shown_.assign(kFramePixels, 0);
  ::mkdir(kPrintSpoolDir, 0755);
  emscripten_set_mousedown_callback("#screen", nullptr, true, onMouseDown);
}

WebHost::~WebHost() {
  emscripten_set_mousedown_callback("#screen", nullptr, true, nullptr);
  if (theHost == this) theHost = nullptr;
}

HostEvent WebHost::poll(const Screen&, bool) {
  if (requestedRun_) {
    // A data load ends this run; the screen shown until the next run starts
    // is the last one drawn.
    HostEvent end;
    end.kind = HostEvent::Kind::EndOfInput;
    return end;
  }
  if (queue_.empty()) {
    HostEvent later;
    later.kind = HostEvent::Kind::Yield;
    return later;
  }
  HostEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

// A replot hides the pointer and shows it again; the page is told only what
// holds when the screen is shown.
void WebHost::showPointer(bool visible) { pointerWanted_ = visible ? 1 : 0; }

void WebHost::beep() { jsBeep(); }

void WebHost::beginRun(const std::string& folder) {
  queue_.clear();
  requestedRun_.reset();
  presentedChange_ = ~0ull;
  folder_ = folder;
  jsRunStarted(folder.c_str());
}

void WebHost::showWaiting(const Screen& screen) {
  presentIfChanged(screen);
  offerPrintedJobs();
  jsWaiting();
}

void WebHost::showEnded(const Screen& screen, int exitStatus) {
  presentIfChanged(screen);
  offerPrintedJobs();
  queue_.clear();
  jsRunEnded(folder_.c_str(), exitStatus);
}

void WebHost::tellLoadPaused() { jsLoadPaused(folder_.c_str()); }

void WebHost::tellLoaded(int formatErrors) { jsLoaded(folder_.c_str(), formatErrors); }

bool WebHost::takeRestartKey() {
  bool restart = false;
  for (const HostEvent& e : queue_) {
    restart = restart || (e.kind == HostEvent::Kind::Key && (e.key == "\r" || e.key == " "));
  }
  queue_.clear();
  return restart;
}

std::optional<std::string> WebHost::takeRequestedRun() {
  std::optional<std::string> run = std::move(requestedRun_);
  requestedRun_.reset();
  return run;
}

void WebHost::queueInput(const HostEvent& event) {
  queue_.push_back(event);
  if (wakeUp_ != nullptr) wakeUp_();
}

void WebHost::requestRun(const std::string& dataDir) {
  requestedRun_ = dataDir;
  if (wakeUp_ != nullptr) wakeUp_();
}

void WebHost::presentIfChanged(const Screen& screen) {
  if (screen.changeCount() != presentedChange_) {
    // Only the pixels that differ from the canvas are converted, eight at a
    // time, and only the rectangle around them is drawn: after a replot most
    // of the black sky is still black, a moved crosshair or a status message
    // touches a few of the 480 rows.
    const uint8_t* pixels = screen.pixels().data();
    uint8_t* shown = shown_.data();
    uint32_t* frame = frame_.get();
    const uint64_t* pairs = rgbaPairs_.data();
    constexpr int kWidth = Screen::kWidth;
    constexpr int kBlock = 8;
    // Four blocks are compared at once: most of a screen is as it was.
    constexpr int kGroup = 4 * kBlock;
    static_assert(kWidth % kGroup == 0);
    int top = -1, bottom = -1, left = kWidth, right = 0;
    for (int y = 0; y < Screen::kHeight; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kWidth;
      bool changed = false;
      for (int x = 0; x < kWidth; x += kGroup) {
        uint64_t now[4], before[4];
        std::memcpy(now, pixels + row + x, kGroup);
        std::memcpy(before, shown + row + x, kGroup);
        if (((now[0] ^ before[0]) | (now[1] ^ before[1]) | (now[2] ^ before[2]) |
             (now[3] ^ before[3])) == 0) {
          continue;
        }
        std::memcpy(shown + row + x, now, kGroup);
        for (int b = 0; b < 4; ++b) {
          if (now[b] == before[b]) continue;
          uint32_t* out = frame + row + x + b * kBlock;
          // Two pixels at a time, from a table of every pair of colours;
          // eight of the black sky at once.
          if (now[b] == 0) {
            for (int i = 0; i < kBlock; i += 2) std::memcpy(out + i, &pairs[0], sizeof(uint64_t));
          } else {
            for (int i = 0; i < kBlock; i += 2) {
              const unsigned first = (now[b] >> (8 * i)) & 15,
                             second = (now[b] >> (8 * i + 8)) & 15;
              std::memcpy(out + i, &pairs[first | second << 4], sizeof(uint64_t));
            }
          }
          const int at = x + b * kBlock;
          if (at < left) left = at;
          if (at + kBlock > right) right = at + kBlock;
        }
        changed = true;
      }
      if (!changed) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    if (top >= 0) {
      jsPresent(reinterpret_cast<const unsigned char*>(frame_.get()), kWidth, Screen::kHeight, left,
                top, right - left, bottom - top + 1);
    }
    presentedChange_ = screen.changeCount();
  }
  if (pointerWanted_ != pointerShown_) {
    pointerShown_ = pointerWanted_;
    jsShowPointer(pointerShown_);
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

// Looked at whenever the program waits: each file in the spool folder is
// handed to the page and removed.
void WebHost::offerPrintedJobs() {
  bool any = false;
  for (const std::string& name : memory_files::names(kPrintSpoolDir)) {
    const std::string path = std::string(kPrintSpoolDir) + "/" + name;
    const std::shared_ptr<memory_files::Node> file = memory_files::find(path);
    if (file->folder) continue;
    jsPrintedFile(name.c_str(), file->bytes.data(), static_cast<int>(file->bytes.size()));
    memory_files::remove(path, false);
    any = true;
  }
  if (any) jsOfferPrintedJobs();
}

// The page's entry points.
extern "C" {

EMSCRIPTEN_KEEPALIVE void skydraft_request_run(const char* folder) {
  if (theHost != nullptr && folder != nullptr) theHost->requestRun(folder);
}

// A keydown the page saw (KeyboardEvent.key and its modifiers), or a key of
// the page's key bar; returns 1 when the program took it, so that the page
// cancels the browser's own action.
EMSCRIPTEN_KEEPALIVE int skydraft_key(const char* key, int alt, int ctrl, int meta) {
  if (key == nullptr) return 0;
  DomInput in;
  in.kind = DomInput::Kind::KeyDown;
  in.key = key;
  in.alt = alt != 0;
  in.ctrl = ctrl != 0;
  in.meta = meta != 0;
  const DomTranslation t = translateDomInput(in);
  if (t.event.kind != HostEvent::Kind::None && theHost != nullptr) theHost->queueInput(t.event);
  return t.claimed ? 1 : 0;
}

// A file the page hands over (the user's own data), written whole into the
// in-memory files with the folders on its way; 1 when it was.
EMSCRIPTEN_KEEPALIVE int skydraft_put_file(const char* path, const unsigned char* bytes, int size) {
  if (path == nullptr || size < 0 || (bytes == nullptr && size > 0)) return 0;
  const std::string where = memory_files::plain(path);
  return memory_files::writeFile(where, bytes, static_cast<std::size_t>(size)) ? 1 : 0;
}

// A folder of files handed over earlier, no longer needed, removed whole.
EMSCRIPTEN_KEEPALIVE void skydraft_remove_folder(const char* path) {
  if (path != nullptr) memory_files::removeTree(memory_files::plain(path));
}

}  // extern "C"
