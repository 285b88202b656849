// skydraft in a web page: the bundled sky (or data the user loaded) -> the
// browser host -> the program, run again whenever the page asks.
#include <memory>
#include <optional>
#include <string>

#include "control/run.h"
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

}  // namespace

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
      status = runSkydraft(*machine, dataDir);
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
