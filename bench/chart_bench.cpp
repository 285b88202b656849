// Speed of the chart: the plot with and without the grid, the repaint body
// and the loading of the four data files, on the bundled sky.
#include <benchmark/benchmark.h>

#include "bench_sky.h"
#include "catalogue/loader.h"
#include "control/startup.h"
#include "render/plot_chart.h"
#include "render/repaint.h"

// Argument 0: the stars alone; 1: the full redraw at width 120, grid included.
static void BM_PlotChart(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  p.view.field.gridOn = state.range(0) == 1 ? 1 : -1;
  for (auto _ : state) {
    plotChart(p);
    benchmark::DoNotOptimize(p.view.field.plottedCount);
  }
}
BENCHMARK(BM_PlotChart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_RepaintBody(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  plotChart(p);
  for (auto _ : state) {
    recolourChart(p);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RepaintBody)->Unit(benchmark::kMicrosecond);

static void BM_LoadDataFiles(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  for (auto _ : state) {
    p.screen.clearScreen();
    p.screen.locateText(1, 1, 0);
    loadDataFiles(p);
    benchmark::DoNotOptimize(p.stars.starCount);
  }
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMicrosecond);
