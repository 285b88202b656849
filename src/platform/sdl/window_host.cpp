// The window host: the screen drawn through an SDL texture, SDL keys and mouse
// presses turned into host events, the beep as a queued square wave.
#include "platform/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/key_names.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_input.h"

namespace {

constexpr Uint32 kFrameMillis = 16;        // at most about 60 presents a second
constexpr Uint32 kCursorBlinkMillis = 267;  // each half of the cursor's blink
constexpr Uint32 kBusyPumpMillis = 4;
constexpr int kIdleWaitMillis = 1;
constexpr int kLongIdleWaitMillis = 15;
constexpr Uint32 kLongIdleAfterMillis = 250;

HostEvent eventOf(HostEvent::Kind kind) {
  HostEvent e;
  e.kind = kind;
  return e;
}

// What the blinking cursor overlay looks like at one present.
struct CursorLook {
  bool lit = false;
  int row = 0, column = 0, colour = 0;
  bool operator==(const CursorLook&) const = default;
};

class WindowHost : public Host {
 public:
  WindowHost(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
      : window_(window), renderer_(renderer), texture_(texture),
        frame_(Screen::kWidth * Screen::kHeight) {
    for (int i = 0; i < 16; ++i) {
      argb_[i] = 0xFF000000u | (Uint32{kPalette[i].r} << 16) | (Uint32{kPalette[i].g} << 8) |
                 kPalette[i].b;
    }
    SDL_ShowCursor(SDL_DISABLE);  // hidden until the program shows its pointer
    SDL_StartTextInput();
  }

  ~WindowHost() override {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  HostEvent poll(const Screen& screen, bool drewSinceLastPoll) override {
    std::chrono::microseconds waited{0};
    if (queue_.empty() && !drewSinceLastPoll && !ended_) {
      // Nothing drawn and nothing queued: show what is pending, then let SDL
      // pump and sleep until input arrives or about a millisecond has passed.
      if (needsPresent(screen)) present(screen);
      SDL_Event e;
      const auto start = std::chrono::steady_clock::now();
      const bool got = SDL_WaitEventTimeout(&e, idleWaitMillis()) != 0;
      waited = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - start);
      if (got) {
        handle(e);
        drain();
      }
    } else {
      // While the program draws, look at the window system only every few
      // milliseconds: a pump costs tens of microseconds, a poll may come per star.
      if (queue_.empty() && SDL_GetTicks() - lastPump_ >= kBusyPumpMillis) pump();
      if (needsPresent(screen) && SDL_GetTicks() - lastPresent_ >= kFrameMillis) present(screen);
    }
    HostEvent event;
    if (ended_) {
      event = eventOf(HostEvent::Kind::EndOfInput);
    } else {
      if (drewSinceLastPoll || !queue_.empty()) lastActivity_ = SDL_GetTicks();
      if (!queue_.empty()) {
        event = std::move(queue_.front());
        queue_.pop_front();
      }
    }
    event.waited = waited;
    return event;
  }

  // While a print command runs: the window is pumped, repainted where it was
  // uncovered and closable; keys typed meanwhile wait in the queue.
  bool stillWanted(const Screen& screen) override {
    if (ended_) return false;
    pump();
    if (needsPresent(screen) && SDL_GetTicks() - lastPresent_ >= kFrameMillis) present(screen);
    return !ended_;
  }

  // Shows the page being written, at most once a frame; the window system is
  // pumped so the window stays answered, and input that came meanwhile waits
  // in the queue for the next poll.
  void refresh(const Screen& screen) override {
    if (ended_) return;
    const bool presentedBefore = presentedChange_ != ~0ull;
    if (presentedBefore && SDL_GetTicks() - lastPresent_ < kFrameMillis) return;
    pump();
    if (needsPresent(screen)) present(screen);
  }

  bool pointerAvailable() const override { return true; }

  void showPointer(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

  void warpPointer(int x, int y) override {
    const ScreenPlacement p = placement();
    const double ppp = pixelsPerPoint();
    const int wx = static_cast<int>((p.x + (x + 0.5) * p.w / Screen::kWidth) / ppp);
    const int wy = static_cast<int>((p.y + (y + 0.5) * p.h / Screen::kHeight) / ppp);
    SDL_WarpMouseInWindow(window_, wx, wy);
  }

  void beep() override {
    if (audioFailed_) return;
    if (audio_ == 0 && !openAudio()) {
      audioFailed_ = true;
      return;
    }
    // Beeps follow each other, but never pile up more than a second of sound.
    if (SDL_GetQueuedAudioSize(audio_) > static_cast<Uint32>(audioSpec_.freq) * 2) return;
    const int samples = audioSpec_.freq * 15 / 100;
    const int halfPeriod = std::max(1, audioSpec_.freq / 1600);  // 800 Hz
    std::vector<Sint16> tone(samples);
    for (int i = 0; i < samples; ++i) tone[i] = ((i / halfPeriod) % 2 == 0) ? 6000 : -6000;
    SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16)));
    SDL_PauseAudioDevice(audio_, 0);
  }

 private:
  // Renderer pixels per window coordinate (above 1 on a high-density display).
  double pixelsPerPoint() const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? static_cast<double>(ow) / ww : 1.0;
  }

  ScreenPlacement placement() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return placeScreen(ow, oh);
  }

  // About a millisecond, as long as the program has been busy or the user
  // active lately; after a quarter second of nothing, a longer wait, since
  // every wake-up costs a round of window-system reads. Input ends either
  // wait at once: SDL sleeps on the window system's connection.
  int idleWaitMillis() const {
    return SDL_GetTicks() - lastActivity_ >= kLongIdleAfterMillis ? kLongIdleWaitMillis
                                                                 : kIdleWaitMillis;
  }

  // One pump per poll: every SDL_PollEvent would pump the window system again.
  void pump() {
    lastPump_ = SDL_GetTicks();
    SDL_PumpEvents();
    drain();
  }

  void drain() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        ended_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) ended_ = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          stale_ = true;
        }
        break;
      case SDL_KEYDOWN: {
        std::string key = dosKeyFor(e.key.keysym.sym, e.key.keysym.mod);
        if (!key.empty()) queue_.push_back({HostEvent::Kind::Key, std::move(key)});
        break;
      }
      case SDL_TEXTINPUT:
        if (altTyping(static_cast<Uint16>(SDL_GetModState()))) break;  // came as NUL + code
        for (char c : utf8ToCp437(e.text.text)) {
          queue_.push_back({HostEvent::Kind::Key, std::string(1, c)});
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A press on the bars around the screen is on no screen pixel.
        if (e.button.button == SDL_BUTTON_LEFT) {
          const double ppp = pixelsPerPoint();
          if (const auto pixel = screenPixelAt(placement(), e.button.x * ppp, e.button.y * ppp)) {
            HostEvent press = eventOf(HostEvent::Kind::PointerPress);
            press.x = pixel->x;
            press.y = pixel->y;
            queue_.push_back(press);
          }
        }
        break;
      default:
        break;
    }
  }

  CursorLook cursorLook(const Screen& screen) const {
    CursorLook look;
    if (!screen.cursorShown()) return look;
    look.lit = (SDL_GetTicks() / kCursorBlinkMillis) % 2 == 0;
    look.row = screen.cursorRow();
    look.column = screen.cursorColumn();
    look.colour = screen.textColor();
    return look;
  }

  bool needsPresent(const Screen& screen) const {
    return stale_ || screen.changeCount() != presentedChange_ ||
           !(cursorLook(screen) == presentedCursor_);
  }

  void present(const Screen& screen) {
    const auto& pixels = screen.pixels();
    for (size_t i = 0; i < pixels.size(); ++i) frame_[i] = argb_[pixels[i] & 15];
    // The text cursor is an overlay of the cell's last two pixel rows, never
    // part of the screen's own pixels.
    const CursorLook look = cursorLook(screen);
    if (look.lit && look.row >= 1 && look.row <= Screen::kRows && look.column >= 1 &&
        look.column <= Screen::kColumns) {
      const int x0 = (look.column - 1) * Screen::kCellSize;
      for (int y = look.row * Screen::kCellSize - 2; y < look.row * Screen::kCellSize; ++y) {
        for (int x = x0; x < x0 + Screen::kCellSize; ++x) {
          frame_[y * Screen::kWidth + x] = argb_[look.colour & 15];
        }
      }
    }
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), Screen::kWidth * sizeof(Uint32));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const ScreenPlacement p = placement();
    const SDL_Rect dst{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
                       static_cast<int>(p.h)};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    presentedChange_ = screen.changeCount();
    presentedCursor_ = look;
    stale_ = false;
    lastPresent_ = SDL_GetTicks();
  }

  bool openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &audioSpec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ == 0 || audioSpec_.freq <= 0) {
      if (audio_ != 0) SDL_CloseAudioDevice(audio_);
      audio_ = 0;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  std::array<Uint32, 16> argb_{};
  std::vector<Uint32> frame_;
  std::deque<HostEvent> queue_;
  bool ended_ = false;
  bool stale_ = true;
  uint64_t presentedChange_ = ~0ull;
  CursorLook presentedCursor_;
  Uint32 lastPresent_ = 0;
  Uint32 lastActivity_ = 0;
  Uint32 lastPump_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  SDL_AudioSpec audioSpec_{};
  bool audioFailed_ = false;
};

bool envSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL's stand-ins for a display, which it falls back to when no display can
// be opened: no window appears with them. Used only when SDL_VIDEODRIVER
// names one.
bool standInDriver(const char* name) {
  return name != nullptr &&
         (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// "wayland-0 (WAYLAND_DISPLAY) or :93 (DISPLAY)": the displays the
// environment names.
std::string namedDisplays() {
  std::string names;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    if (!envSet(variable)) continue;
    if (!names.empty()) names += " or ";
    names += std::string(std::getenv(variable)) + " (" + variable + ")";
  }
  return names;
}

// The largest whole scale up to `wanted` at which a window of `w` x `h` per
// scale step, plus `extraW` x `extraH` of frame, fits `area`; at least 1.
int fittingScale(int wanted, const SDL_Rect& area, int extraW, int extraH) {
  int scale = wanted;
  while (scale > 1 &&
         (Screen::kWidth * scale + extraW > area.w || Screen::kHeight * scale + extraH > area.h)) {
    --scale;
  }
  return scale;
}

// Once the window manager has framed the window: a framed window that
// overflows the display's usable area is made smaller (never below 1x) and
// centred in it. Returns the scale now in force.
int fitFramedWindow(SDL_Window* window, const SDL_Rect& usable, int scale) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return scale;
  const int fitted = fittingScale(scale, usable, left + right, top + bottom);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  const int w = Screen::kWidth * fitted, h = Screen::kHeight * fitted;
  const bool inside = x - left >= usable.x && y - top >= usable.y &&
                      x + w + right <= usable.x + usable.w && y + h + bottom <= usable.y + usable.h;
  if (fitted == scale && inside) return scale;
  if (fitted != scale) SDL_SetWindowSize(window, w, h);
  SDL_SetWindowPosition(window, usable.x + left + std::max(0, (usable.w - w - left - right) / 2),
                        usable.y + top + std::max(0, (usable.h - h - top - bottom) / 2));
  return fitted;
}

}  // namespace

std::unique_ptr<Host> openWindowHost(int scale, std::string& error, std::string& notice) {
  const bool scaleGiven = scale > 0;
  const std::string headlessHint = "; use --headless to run without a window";
  const char* requestedDriver = std::getenv("SDL_VIDEODRIVER");
  const bool driverRequested = requestedDriver != nullptr && *requestedDriver != '\0';
  if (!driverRequested && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
    error = "no display available" + headlessHint;
    return nullptr;
  }
  // The class the window manager and the desktop entry know the window by
  // (StartupWMClass, the Wayland app id), unless the user set one.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = (driverRequested ? std::string("cannot start the video driver ") + requestedDriver
                             : "cannot open the display " + namedDisplays()) +
            " (" + SDL_GetError() + ")" + headlessHint;
    return nullptr;
  }
  if (standInDriver(SDL_GetCurrentVideoDriver()) && !driverRequested) {
    SDL_Quit();
    error = "cannot open the display " + namedDisplays() + headlessHint;
    return nullptr;
  }
  SDL_Rect usable{};
  const bool haveUsable =
      SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (scale <= 0) {
    scale = haveUsable ? fittingScale(3, usable, 0, 0) : 1;
  } else if (const int fitted = haveUsable ? fittingScale(scale, usable, 0, 0) : scale;
             fitted != scale) {
    notice = "--scale " + std::to_string(scale) + " does not fit the display's usable area (" +
             std::to_string(usable.w) + " x " + std::to_string(usable.h) + "); using --scale " +
             std::to_string(fitted);
    scale = fitted;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Made hidden and shown once the renderer exists: an OpenGL renderer makes
  // SDL destroy and recreate the window, and a window already on the screen
  // would flash, and could be found (by a window manager's tools, a test) just
  // before it goes away.
  SDL_Window* window = SDL_CreateWindow("SKYDRAFT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        Screen::kWidth * scale, Screen::kHeight * scale,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   Screen::kWidth, Screen::kHeight)
               : nullptr;
  if (texture == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  // Below 1x the text grid no longer fits.
  SDL_SetWindowMinimumSize(window, Screen::kWidth, Screen::kHeight);
  setWindowIcon(window);
  SDL_ShowWindow(window);
  if (haveUsable) {
    const int framed = fitFramedWindow(window, usable, scale);
    if (framed != scale && scaleGiven && notice.empty()) {
      notice = "the window's frame does not leave room for scale " + std::to_string(scale) +
               "; using --scale " + std::to_string(framed);
    }
  }
  return std::make_unique<WindowHost>(window, renderer, texture);
}
