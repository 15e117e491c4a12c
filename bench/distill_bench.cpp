// Cost of one distillation shot: four bubble points per integration step.
#include <benchmark/benchmark.h>

#include "calculators/distill_integration.h"
#include "engine/activity_models.h"
#include "engine/mixture_pipeline.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// Ethanol and water, 5 litres each at 760 mm Hg under UNIFAC, distilled to 2 litres.
void RunShot(benchmark::State& state, double stepVol) {
  ActivityModels models;
  MixtureState s = testdata::MakeState({"Ethanol", "Water"}, "UNIFAC");
  const std::string message = models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet());
  if (!message.empty()) {
    state.SkipWithError(message.c_str());
    return;
  }
  s.Models = &models;
  s.SysPress = 760;
  s.LiqVol[1] = 5;
  s.LiqVol[2] = 5;
  DistillIntegration d;
  d.InitVol = 10;
  d.FinalVol = 2;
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

// 8000 steps, 32001 bubble points.
void BM_DistillShot_EthanolWater(benchmark::State& state) { RunShot(state, 0.001); }
BENCHMARK(BM_DistillShot_EthanolWater)->Unit(benchmark::kMillisecond);

// The largest shot a run allows.
void BM_DistillShot_MaxSteps(benchmark::State& state) { RunShot(state, 8.0 / kMaxDistillSteps); }
BENCHMARK(BM_DistillShot_MaxSteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
