// Speed of the screenshot: the first chart encoded and written as a PNG.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_sky.h"
#include "platform/headless/png_file.h"
#include "render/plot_chart.h"

static void BM_WriteFirstChartPng(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  plotChart(p);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "skydraft-png-bench.png";
  std::string error;
  for (auto _ : state) {
    if (!writePng(path, p.screen, error)) state.SkipWithError(error.c_str());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteFirstChartPng)->Unit(benchmark::kMicrosecond);
