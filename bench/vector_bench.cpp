// Speed and size of the vector pages on the bundled sky: the first view as a
// PDF (target 10 ms, at most 300 KB) and as an SVG, and the whole atlas
// (target 1 s). The byte counts are reported beside the times.
#include <benchmark/benchmark.h>

#include "bench_sky.h"
#include "output/vector/atlas.h"
#include "output/vector/paper.h"
#include "output/vector/vector_chart.h"
#include "render/plot_chart.h"

namespace {

// The first view as the screen shows it: UMA coloured, its figure and the
// grid drawn, so the page carries all it can.
Program& firstView(BenchSky& sky) {
  Program& p = *sky.program;
  p.view.field.gridOn = -1;
  plotChart(p);
  p.view.field.gridOn = 1;
  for (int i = 1; i <= p.stars.starCount; ++i) {
    if (p.stars.starId[i].size() == 6 && p.stars.starId[i].compare(3, 3, "UMA") == 0)
      p.stars.starColor[i] = 14;
  }
  p.text.legendAbbrev[1] = "UMA";
  return p;
}

void BM_VectorChartFirstView(benchmark::State& state, VectorFormat format) {
  BenchSky sky;
  Program& p = firstView(sky);
  const Paper a4 = *namedPaper("a4");
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = vectorChart(p, format, a4).bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["page_KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK_CAPTURE(BM_VectorChartFirstView, Pdf, VectorFormat::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorChartFirstView, Svg, VectorFormat::Svg)->Unit(benchmark::kMillisecond);

void BM_WholeAtlas(benchmark::State& state) {
  BenchSky sky;
  const Paper a4 = *namedPaper("a4");
  std::size_t bytes = 0, pages = 0;
  for (auto _ : state) {
    const Atlas atlas = makeAtlas(*sky.program, a4);
    bytes = atlas.bytes.size();
    pages = atlas.pages.size() + 1;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["KB_per_page"] = static_cast<double>(bytes) / 1024 / static_cast<double>(pages);
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_WholeAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
