// Cost of one distillation shot: four bubble points per integration step.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "calculators/distill_integration.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// One shot of the compounds of s (litres of each in the pot) at 760 mm Hg under UNIFAC,
// distilled down to finalVol.
void RunShot(benchmark::State& state, MixtureState s, std::initializer_list<double> litres, double finalVol,
             double stepVol) {
  ActivityModels models;
  if (const std::optional<Refusal> refusal =
          models.unifac.SetupUnifac(s.Cmpds, s.NumCmpds, testdata::LoadUnifacSheet())) {
    state.SkipWithError(refusal->message.c_str());
    return;
  }
  s.Models = &models;
  s.SysPress = 760;
  double total = 0;
  int i = 0;
  for (double v : litres) {
    s.LiqVol[++i] = v;
    total += v;
  }
  DistillIntegration d;
  d.InitVol = total;
  d.FinalVol = finalVol;
  d.StepVol = stepVol;
  DistillShotResult r;
  for (auto _ : state) {
    CalcLiqVolFrac(s);
    s.SysTemp = kShotStartTemp;
    d.ResizeDistillArrays();
    d.DistVol = 0;
    r = d.DistillShot(s);
    benchmark::DoNotOptimize(d.StepTable(d.NumSteps, 1));
  }
  if (!r.integrated || r.notConverged != 0) state.SkipWithError("the shot did not integrate cleanly");
  state.counters["steps"] = d.NumSteps;
  state.counters["bubble_points"] = r.evaluations;
}

MixtureState EthanolWater() { return testdata::MakeState({"Ethanol", "Water"}, "UNIFAC"); }

// Ethanol and water, 5 litres each, to 2 litres: 8000 steps, 32001 bubble points.
void BM_DistillShot_EthanolWater(benchmark::State& state) { RunShot(state, EthanolWater(), {5, 5}, 2, 0.001); }
BENCHMARK(BM_DistillShot_EthanolWater)->Unit(benchmark::kMillisecond);

// The largest shot a run allows.
void BM_DistillShot_MaxSteps(benchmark::State& state) {
  RunShot(state, EthanolWater(), {5, 5}, 2, 8.0 / kMaxDistillSteps);
}
BENCHMARK(BM_DistillShot_MaxSteps)->Unit(benchmark::kMillisecond);

// The first shot of the longest run a user can ask for: six compounds, 10 litres down to
// 0.01 in steps of 0.00030488 litres, 131065 bubble points.
void BM_DistillShot_SixCompounds_32766Steps(benchmark::State& state) {
  RunShot(state,
          testdata::MakeState({"Ethanol", "Water", "Styrene", "Trichloroethylene", "Diisopropyl ether",
                               "Methyl tert-butyl ether"},
                              "UNIFAC"),
          {2, 2, 2, 1, 1, 2}, 0.01, 0.00030488);
}
BENCHMARK(BM_DistillShot_SixCompounds_32766Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
