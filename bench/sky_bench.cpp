// Speed of the observer's sky: the Sun, Moon and planets for one time, the
// catalogue turned to the date, and a replot with the bodies beside one
// without them.
#include <benchmark/benchmark.h>

#include "bench_sky.h"
#include "render/plot_chart.h"
#include "sky/here_and_now.h"

namespace {

constexpr double kChristmasEve = 1798142400;  // 2026-12-24T20:00Z

void observeFromBerlin(Program& p) {
  p.observer.present = true;
  p.observer.place = {52.5, 13.4};
  p.observer.time = {kChristmasEve, 60};
  setSkyTime(p, p.observer.time);
}

}  // namespace

// Target: at most 0.2 ms (sidereal time, Earth, Moon and seven planets).
static void BM_BodiesForOneTime(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  observeFromBerlin(p);
  double t = kChristmasEve;
  for (auto _ : state) {
    t += 3600;
    benchmark::DoNotOptimize(setSkyTime(p, {t, 60}));
  }
}
BENCHMARK(BM_BodiesForOneTime)->Unit(benchmark::kMicrosecond);

// Once at load, for the whole bundled catalogue.
static void BM_PrecessCatalogue(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  observeFromBerlin(p);
  const StarTable j2000 = p.stars;
  for (auto _ : state) {
    state.PauseTiming();
    p.stars = j2000;
    state.ResumeTiming();
    precessCatalogueToDate(p);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrecessCatalogue)->Unit(benchmark::kMicrosecond);

// Argument 0: without bodies; 1: with the nine bodies of the time, most of
// them on the map (a 360-degree field). Target: 1 at most 1.2 x 0.
static void BM_ReplotWithBodies(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  if (state.range(0) == 1) observeFromBerlin(p);
  p.view.field.fieldWidth = 360;
  for (auto _ : state) {
    plotChart(p);
    benchmark::DoNotOptimize(p.view.field.plottedCount);
  }
}
BENCHMARK(BM_ReplotWithBodies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
