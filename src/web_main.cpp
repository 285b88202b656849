// skydraft in a web page: the bundled sky (or data the user loaded) -> the
// browser host -> the program, stepped one continuation at a time until it
// waits for the user, then back to the browser until input arrives.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "control/continuations.h"
#include "control/startup.h"
#include "model/program.h"
#include "platform/place_time.h"
#include "platform/web/bundled_sky.h"
#include "platform/web/web_host.h"

namespace {

// The place and time the page's fields asked for; taken by the next run.
Observer pageObserver;

// The answer goes back through a call into the page rather than as a result,
// as the page's other news does.
EM_JS(void, jsSkyAnswer, (const char* error), {
  Module.skydraftPage.skyAnswer(UTF8ToString(error));
});

// The folder of the bundled sky, whose SKYDRAFT.DAT, .NAM, .CON and .LIN
// are read in place from the program's own data.
constexpr const char* kSkyFolder = "sky";

// The help page's prompt blinks every 3000 polls. A poll of the waiting
// page stands for the time it waited: while the help page waits, the page
// comes back every kTickMillis and polls once for every Keyboard::kPollTime
// that passed (the pace the window's sleeping polls are counted at), so the
// prompt appears about half a second after F1.
constexpr double kMillisPerPoll =
    std::chrono::duration<double, std::milli>(Keyboard::kPollTime).count();
constexpr double kTickMillis = 50;
constexpr int kMostPollsPerTick = 6000;

// A printed job and its preview land in the page's spool folder, which the
// page offers as downloads and then empties.
PrinterDestination printToPage() {
  PrinterDestination d;
  d.kind = PrinterDestination::Kind::File;
  d.path = std::string(kPrintSpoolDir) + "/SKYDRAFT.PCL";
  d.previewPath = std::string(kPrintSpoolDir) + "/SKYDRAFT.PNG";
  return d;
}

// The run on the page: its machine and program live between the browser's
// events, with the continuation to go on with.
struct PageRun {
  WebHost host;
  std::string folder = kSkyFolder;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> program;
  Next next = Next::Quit;
  bool running = false;
  bool stepping = false;
  bool loadedTold = false;
  int formatErrors = 0;  // lines of the star file the loader paused on
  int pausedLine = 0;
  bool ticking = false;
  double lastTick = 0;

  // The program runs with the folder as its current directory, so that what
  // it shows names the files as the user knows them ("SKYDRAFT.DAT").
  void start() {
    program.reset();
    machine.reset();
    host.beginRun(folder);
    machine = std::make_unique<Machine>(host, "/" + folder);
    if (folder == kSkyFolder) {
      for (const EmbeddedFile& f : kBundledSky) machine->files.addEmbeddedInput(f.name, f.bytes);
    }
    machine->printer.setDestination(printToPage());
    program = std::make_unique<Program>(*machine);
    program->observer = pageObserver;
    next = startUp(*program, "");
    running = true;
    loadedTold = false;
    formatErrors = 0;
    pausedLine = 0;
  }

  // Steps the program until it waits for input (or ends and nothing asks for
  // another run). Input that arrives meanwhile is queued and taken by the
  // steps still to come.
  void advance() {
    if (stepping) return;
    stepping = true;
    for (;;) {
      if (!running) {
        if (std::optional<std::string> asked = host.takeRequestedRun()) {
          folder = *asked;
        } else if (!host.takeRestartKey()) {
          break;
        }
        start();
      }
      do {
        next = step(*program, next);
      } while (next != Next::Quit && !machine->keys.waitingForInput());
      if (next != Next::Quit) {
        waited();
        break;
      }
      running = false;
      // A data load ended the run: the next one starts at once.
      if (!host.runRequested()) host.showEnded(machine->screen, program->exitStatus);
    }
    stepping = false;
  }

  // The program waits: the page shows it, hears how the loading went, and
  // keeps a blinking prompt going.
  void waited() {
    if (next == Next::NewField && program->waits.starsPaused) {
      if (program->waits.starLine != pausedLine) {
        pausedLine = program->waits.starLine;
        ++formatErrors;
        host.tellLoadPaused();
      }
    } else if (next == Next::CommandLoop && !loadedTold) {
      loadedTold = true;
      host.tellLoaded(formatErrors);
    }
    host.showWaiting(machine->screen);
    if (next == Next::HelpPage && !ticking) {
      ticking = true;
      lastTick = emscripten_get_now();
      emscripten_set_timeout(onTick, kTickMillis, this);
    }
  }

  void tick() {
    ticking = false;
    if (stepping || !running || next != Next::HelpPage) return;
    const double now = emscripten_get_now();
    const int polls =
        std::clamp(static_cast<int>((now - lastTick) / kMillisPerPoll), 1, kMostPollsPerTick);
    lastTick = now;
    stepping = true;
    for (int i = 0; i < polls && next == Next::HelpPage; ++i) next = step(*program, next);
    stepping = false;
    if (next == Next::HelpPage && machine->keys.waitingForInput()) {
      waited();
    } else {
      advance();
    }
  }

  static void onTick(void* self) { static_cast<PageRun*>(self)->tick(); }
};

PageRun* thePage = nullptr;

void wakeUp() {
  if (thePage != nullptr) thePage->advance();
}

}  // namespace

extern "C" {

// The page's place and time fields, read with the command line's own rules
// (--observer and --at): an empty place means no observer. Answers the page
// with "" when both are good, else the message that says which part is
// wrong; a good setting is kept for the next run (the page then asks for one).
EMSCRIPTEN_KEEPALIVE void skydraft_set_sky(const char* place, const char* time) {
  std::string error;
  Observer o;
  const std::string placeText = place != nullptr ? place : "";
  const std::string timeText = time != nullptr ? time : "";
  if (!placeText.empty()) {
    const std::optional<Place> p = parsePlace(placeText, error);
    if (p) {
      o.present = true;
      o.place = *p;
      if (!timeText.empty()) {
        const std::optional<Instant> t = parseInstant(timeText, error);
        if (t) {
          o.fixedStart = true;
          o.start = *t;
        }
      }
    }
  }
  if (error.empty()) pageObserver = o;
  jsSkyAnswer(error.c_str());
}

}  // extern "C"

int main() {
  // Static: the run outlives main, which returns to the browser at once.
  static PageRun page;
  thePage = &page;
  ::mkdir((std::string("/") + kSkyFolder).c_str(), 0755);
  page.host.setWakeUp(wakeUp);
  page.start();
  page.advance();
}
