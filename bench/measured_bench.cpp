// The comparison with measured points: what each point costs, to be set beside
// BM_SolveBubbleTemp_EthanolWater/1 (one precise bubble point).
#include <benchmark/benchmark.h>
#include <cmath>

#include "calculators/model_comparison.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

MeasuredData ManyPoints(int n) {
  MeasuredData data;
  data.points.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = std::fmod(i * 0.618034, 1.0);
    data.points.push_back({x, x + 0.4 * x * (1 - x), 100 - 20 * x});
  }
  return data;
}

// Argument: the number of measured points, ethanol and water under UNIFAC at 760 mm Hg.
void BM_DeviationFrom_EthanolWater(benchmark::State& state) {
  ActivityModels models;
  MixtureState s = testdata::MakeState({"Ethanol", "Water"}, "UNIFAC");
  if (const auto refusal = models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet())) {
    state.SkipWithError(refusal->message.c_str());
    return;
  }
  s.Models = &models;
  s.SysPress = 760;
  const MeasuredData measured = ManyPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DeviationFrom(s, measured, BinVLEConstant::Pressure));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeviationFrom_EthanolWater)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
