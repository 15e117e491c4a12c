// The saturation search of the saturation calculator: one composition step after the
// other until the solution boils.
#include <benchmark/benchmark.h>

#include "calculators/grid_model.h"
#include "calculators/saturate_calculator.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// UNIFAC, acetone as the solute in 1 litre of water at 60 C and 760 mm Hg, where
// acetone is above its boiling point.
void BM_SaturationSearch(benchmark::State& state) {
  MixtureState s = testdata::MakeState({"Acetone", "Water"}, "UNIFAC");
  ActivityModels models;
  if (const std::optional<Refusal> refusal = models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet())) {
    state.SkipWithError(refusal->message.c_str());
    return;
  }
  s.Models = &models;
  GridModel grid;
  SaturateCalculator calc(s, grid);
  SaturateInputs inputs;
  calc.Activate(inputs);
  inputs.temperature = "60";
  for (auto _ : state) {
    const CalcOutcome out = calc.Calculate(inputs);
    if (out.refusal) {
      state.SkipWithError(out.refusal->c_str());
      return;
    }
    benchmark::DoNotOptimize(calc.SoluteFraction());
  }
  state.counters["compositions"] = calc.SearchPasses();
}
BENCHMARK(BM_SaturationSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvath
