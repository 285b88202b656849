// BenchSky: the bundled data files loaded once, as start-up loads them.
#include "bench_sky.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/loader.h"
#include "control/startup.h"

namespace {
class SilentHost : public Host {
 public:
  HostEvent poll(const Screen&, bool) override { return {}; }
  bool pointerAvailable() const override { return false; }
  void showPointer(bool) override {}
  void warpPointer(int, int) override {}
  void beep() override {}
};
}  // namespace

std::unique_ptr<Host> makeSilentHost() { return std::make_unique<SilentHost>(); }

// The members initialise in the order the header declares them: the machine takes the host and the
// program takes the machine, so reordering the declarations would hand out a null pointer.
BenchSky::BenchSky()
    : host(makeSilentHost()),
      machine(std::make_unique<Machine>(*host, SKYDRAFT_SOURCE_DIR)),
      program(std::make_unique<Program>(*machine)) {
  Program& p = *program;
  startUp(p, "DATA");
  // A load that finishes with no stars also ends the whole process, so no benchmark reports times
  // for an empty sky.
  if (loadDataFiles(p) != Loading::Done || p.stars.starCount == 0) {
    std::fprintf(stderr, "bench: cannot load %s/data\n", SKYDRAFT_SOURCE_DIR);
    std::exit(1);
  }
  p.view.field.centerRa = 11.15f;
  p.view.field.centerDec = 50.68f;
  p.view.field.fieldWidth = 120;
  p.view.mode.firstPass = 0;
  p.view.mode.drawMode = -1;
  p.view.field.gridOn = -1;
  // Slots count from 1, so the loop runs up to and including starCount.
  for (int i = 1; i <= p.stars.starCount; ++i) p.stars.starColor[i] = 15;
  for (int k = 1; k <= kLegendSlots; ++k) p.text.legendAbbrev[k] = "   ";
}
