// runAtlas: start-up as for a chart, the loader, then makeAtlas and the write.
#include "control/atlas_run.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "catalogue/loader.h"
#include "control/startup.h"
#include "model/program.h"
#include "output/vector/atlas.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// A host with no input: the loader's pause after a format error ends at once.
class NoInputHost : public Host {
 public:
  HostEvent poll(const Screen&, bool) override { return {HostEvent::Kind::EndOfInput, "", 0, 0}; }
  bool pointerAvailable() const override { return false; }
  void showPointer(bool) override {}
  void warpPointer(int, int) override {}
  void beep() override {}
};

}  // namespace

int runAtlas(const std::string& file, const std::string& paper,
             const std::string& commandLineTail) {
  NoInputHost host;
  auto machine = std::make_unique<Machine>(host);
  auto p = std::make_unique<Program>(*machine);
  startUp(*p, commandLineTail);
  const Loading loading = loadDataFiles(*p);
  if (loading != Loading::Done) {
    // A file that cannot be opened has been named on stderr by the loader;
    // a format error stops at the loader's pause, which finds no key here.
    if (loading != Loading::FileMissing) {
      reportError("the sky in " + (p->names.dataDir.empty() ? std::string(".") : p->names.dataDir) +
                  " has a record that cannot be read");
    }
    return 1;
  }
  const bool terminal = ::isatty(2) == 1;
  const Atlas atlas = makeAtlas(*p, paperFor(paper), [&](int page, int pages) {
    if (terminal) std::fprintf(stderr, "\rskydraft: atlas page %d of %d", page, pages);
  });
  if (terminal) std::fputc('\n', stderr);
  if (atlas.bytes.empty()) {
    reportError("the atlas could not be made: " + atlas.error);
    return 1;
  }
  std::string error;
  if (!writeOutputFile(file, atlas.bytes, error)) {
    reportError("cannot write the atlas: " + error);
    return 1;
  }
  return 0;
}
