// How fast the keys are answered on the bundled sky: a pan or zoom (replot,
// grid off), a crosshair step, an identification and a colouring with its
// re-centring. Each must stay well inside one 60 Hz frame.
#include <benchmark/benchmark.h>

#include "bench_sky.h"
#include "control/command_loop.h"
#include "lookup/match_constellation.h"
#include "platform/key_codes.h"
#include "pointing/identify.h"
#include "render/plot_chart.h"

// The keys cycle by k % 4: passes 0 to 3 send Right, PgUp, Left and PgDn, and pass 4 sends Right
// again.
static void BM_PanOrZoomKey(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  p.view.mode.navMode = -1;
  replotChart(p);
  const std::string keys[] = {extendedKey(kScanRight), extendedKey(kScanPgUp),
                              extendedKey(kScanLeft), extendedKey(kScanPgDn)};
  std::size_t k = 0;
  for (auto _ : state) {
    Next n = dispatchKey(p, keys[k++ % 4]);
    // dispatchKey only asks for the replot through its return value, so it is carried out here and
    // the time covers both the key and the redraw.
    if (n == Next::ReplotChart) n = replotChart(p);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_PanOrZoomKey)->Unit(benchmark::kMicrosecond);

static void BM_CrosshairStep(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  replotChart(p);
  // Up and Down alternate, so the steps do not all run towards one edge of the screen.
  const std::string keys[] = {extendedKey(kScanUp), extendedKey(kScanDown)};
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(dispatchKey(p, keys[k++ % 2]));
}
BENCHMARK(BM_CrosshairStep)->Unit(benchmark::kNanosecond);

static void BM_Identify(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  replotChart(p);
  for (auto _ : state) {
    // The crosshair is put back on the same point before each search, so every pass starts from
    // the same place whatever the last findStar left there.
    p.view.cross.crossX = 320;
    p.view.cross.crossY = 235;
    benchmark::DoNotOptimize(findStar(p));
  }
}
BENCHMARK(BM_Identify)->Unit(benchmark::kMicrosecond);

static void BM_ColouringWithRecentring(benchmark::State& state) {
  BenchSky sky;
  Program& p = *sky.program;
  replotChart(p);
  for (auto _ : state) {
    // Both inputs are set again on each pass, so a change matchConstellation makes to them cannot
    // alter the next request.
    p.view.colouring.constAbbrev = "ORI";
    p.view.colouring.colourOnly = 0;
    Next n = matchConstellation(p);
    if (n == Next::ReplotChart) n = replotChart(p);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ColouringWithRecentring)->Unit(benchmark::kMicrosecond);
