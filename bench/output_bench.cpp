// Speed of the output features on the bundled sky's chart: a print to a file
// (whitening, plane file, job file, the write to the destination) and the
// help page drawn up to its first poll.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench_sky.h"
#include "output/help.h"
#include "output/print_chart.h"
#include "render/plot_chart.h"

namespace {

// A host whose every poll finds a key: the help page ends at its first poll.
class KeyHost : public Host {
 public:
  HostEvent poll(const Screen&, bool) override { return {HostEvent::Kind::Key, "x", 0, 0}; }
  bool pointerAvailable() const override { return false; }
  void showPointer(bool) override {}
  void warpPointer(int, int) override {}
  void beep() override {}
};

}  // namespace

// The temporary files go to a current directory of the benchmark's own; the
// chart is put back before each print so every print whitens a coloured chart.
static void BM_PrintChartToFile(benchmark::State& state) {
  namespace fs = std::filesystem;
  BenchSky sky;
  const fs::path dir = fs::temp_directory_path() / ("skydraft-bench-print-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Machine machine(*sky.host, dir);
  Program p(machine);
  p.stars = sky.program->stars;
  p.text = sky.program->text;
  p.view = sky.program->view;
  p.geo = sky.program->geo;
  std::string error;
  machine.printer.setDestination(*PrinterDestination::parse("file:job.prn", error));
  plotChart(p);
  const auto chart = p.screen.pixels();
  for (auto _ : state) {
    state.PauseTiming();
    p.screen.restorePixels(chart);
    std::error_code ec;  // missing before the first print
    fs::resize_file(dir / "job.prn", 0, ec);
    state.ResumeTiming();
    printChart(p);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrintChartToFile)->Unit(benchmark::kMicrosecond);

static void BM_DrawHelpPage(benchmark::State& state) {
  BenchSky sky;
  KeyHost host;
  Machine machine(host, SKYDRAFT_SOURCE_DIR);
  Program p(machine);
  p.view = sky.program->view;
  for (auto _ : state) {
    showHelp(p);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawHelpPage)->Unit(benchmark::kMicrosecond);
