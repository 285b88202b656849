// skydraft in a web page: the bundled sky (or data the user loaded) -> the
// browser host -> the program, stepped one continuation at a time until it
// waits for the user, then back to the browser until input arrives.
#include <memory>
#include <optional>
#include <string>

#include "control/continuations.h"
#include "control/startup.h"
#include "model/program.h"
#include "platform/web/web_host.h"

namespace {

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

// The run on the page: its machine and program live between the browser's
// events, with the continuation to go on with.
struct PageRun {
  WebHost host;
  std::string dataDir = kBundledSky;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> program;
  Next next = Next::Quit;
  bool running = false;
  bool stepping = false;

  void start() {
    program.reset();
    machine.reset();
    host.beginRun(dataDir);
    machine = std::make_unique<Machine>(host, "/");
    machine->printer.setDestination(printToPage());
    program = std::make_unique<Program>(*machine);
    next = startUp(*program, dataDir);
    running = true;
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
          dataDir = *asked;
        } else if (!host.takeRestartKey()) {
          break;
        }
        start();
      }
      do {
        next = step(*program, next);
      } while (next != Next::Quit && !machine->keys.waitingForInput());
      if (next != Next::Quit) {
        host.showWaiting(machine->screen);
        break;
      }
      running = false;
      // A data load ended the run: the next one starts at once.
      if (!host.runRequested()) host.showEnded(machine->screen, program->exitStatus);
    }
    stepping = false;
  }
};

PageRun* thePage = nullptr;

void wakeUp() {
  if (thePage != nullptr) thePage->advance();
}

}  // namespace

int main() {
  // Static: the run outlives main, which returns to the browser at once.
  static PageRun page;
  thePage = &page;
  page.host.setWakeUp(wakeUp);
  page.start();
  page.advance();
}
