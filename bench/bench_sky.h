// The bundled sky loaded into a Program for the benchmarks, over a host that
// never has input.
#pragma once

#include <memory>

#include "model/program.h"

struct BenchSky {
  BenchSky();  // loads SKYDRAFT_SOURCE_DIR/data and sets the first chart's view
  std::unique_ptr<Host> host;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> program;
};

// A host with no input and no output: every poll finds nothing.
std::unique_ptr<Host> makeSilentHost();
