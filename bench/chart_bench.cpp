// Speed of the chart: the plot with and without the grid, the replot beside
// the plain projection of every star, the repaint body
// and the loading of the four data files, on the bundled sky.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_sky.h"
#include "catalogue/loader.h"
#include "chart/projection.h"
#include "chart/star_cull.h"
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

// The replot a pan or zoom makes (grid off), beside the floor it is held
// against: the plain single-precision projection and glyphs of every star
// (BM_PlotStars/0).
static void BM_Replot(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  for (auto _ : state) benchmark::DoNotOptimize(replotChart(p));
}
BENCHMARK(BM_Replot)->Unit(benchmark::kMicrosecond);

// Argument 0: every star through the formula (the floor); 1: culled first.
static void BM_PlotStars(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  const ViewState::Field& f = p.view.field;
  const Projection pr = Projection::about(p.geo, f.centerRa, f.centerDec, f.fieldWidth);
  const StarCulling culling = state.range(0) == 1 ? StarCulling::On : StarCulling::Off;
  for (auto _ : state) {
    plotStars(p, pr, culling);
    benchmark::DoNotOptimize(p.view.field.plottedCount);
  }
  // How many stars there are, how many the cull leaves to the formula and
  // how many land on the screen.
  const StarDirections& d = p.directions;
  std::vector<int16_t> kept(static_cast<std::size_t>(p.stars.starCount));
  state.counters["stars"] = p.stars.starCount;
  state.counters["culled_to"] = StarCull(pr).reachable(d.cells, kept.data());
  state.counters["placed"] = p.view.field.plottedCount;
}
BENCHMARK(BM_PlotStars)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
