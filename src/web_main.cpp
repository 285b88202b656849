// skydraft in a web page: the bundled sky (or data the user loaded) -> the
// browser host -> the program, run again whenever the page asks.
#include <memory>
#include <optional>
#include <string>

#include <emscripten/emscripten.h>

#include "control/run.h"
#include "model/program.h"
#include "platform/place_time.h"
#include "platform/web/web_host.h"

namespace {

// The place and time the page's fields asked for; taken by the next run.
Observer pageObserver;

// The answer goes back through a call into the page rather than as a result:
// while the program waits, a call from the page may not see the result.
EM_JS(void, jsSkyAnswer, (const char* error), {
  Module.skydraftPage.skyAnswer(UTF8ToString(error));
});

// The bundled SKYDRAFT.DAT, .NAM, .CON and .LIN are embedded under /sky.
constexpr const char* kBundledSky = "sky";

// A printed job and its preview land in the page's spool folder, which the
// page offers as downloads and then empties.
PrinterDestination printToPage() {
  PrinterDestination d;
  d.kind = PrinterDestination::Kind::File;
  d.path = std::string(kPrintSpoolDir) + "/SKYDRAFT.PCL";
  d.previewPath = std::string(kPrintSpoolDir) + "/SKYDRAFT.PNG";
  return d;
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
  // Static: under asyncify main is suspended, never returned from, and the
  // host must outlive every run.
  static WebHost host;
  std::string dataDir = kBundledSky;
  for (;;) {
    host.beginRun(dataDir);
    int status = 0;
    {
      auto machine = std::make_unique<Machine>(host, "/");
      machine->printer.setDestination(printToPage());
      status = runSkydraft(*machine, dataDir, pageObserver);
      host.showFinalScreen(machine->screen);
    }
    std::optional<std::string> next = host.takeRequestedRun();
    if (!next) {
      host.waitAfterEnd(status);
      next = host.takeRequestedRun();
    }
    if (next) dataDir = *next;
  }
}
