// Speed of the coordinate grid at the widest field and at the narrowest, where
// its circles take about 750,000 projected points.
#include <benchmark/benchmark.h>

#include "bench_sky.h"
#include "render/grid.h"

static void gridAtWidth(benchmark::State& state, float width) {
  BenchSky sky;
  Program& p = *sky.program;
  p.view.field.plotRa = 11.15f;
  p.view.field.plotDec = 50.68f;
  p.view.field.fieldWidth = width;
  for (auto _ : state) {
    state.PauseTiming();
    p.screen.clearScreen();  // every run draws onto black, as after a plot
    state.ResumeTiming();
    drawGrid(p);
    benchmark::ClobberMemory();
  }
}

static void BM_GridWidth120(benchmark::State& state) { gridAtWidth(state, 120); }
BENCHMARK(BM_GridWidth120)->Unit(benchmark::kMicrosecond);

static void BM_GridWidth1(benchmark::State& state) { gridAtWidth(state, 1); }
BENCHMARK(BM_GridWidth1)->Unit(benchmark::kMillisecond);
