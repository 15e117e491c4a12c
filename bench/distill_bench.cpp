// Cost of one distillation shot: four bubble points per integration step.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "calculators/distill_calculator.h"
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

// Toluene and water, 2 and 8 litres, to 0.5 litre in steps of 0.01: the pot is two
// liquids until the toluene is gone, then water alone.
void BM_DistillShot_TolueneWater(benchmark::State& state) {
  RunShot(state, testdata::MakeState({"Toluene", "Water"}, "UNIFAC"), {2, 8}, 0.5, 0.01);
}
BENCHMARK(BM_DistillShot_TolueneWater)->Unit(benchmark::kMillisecond);

// The longest run a user can ask for: six compounds, five shots of 32 767 steps each
// (6 litres of each compound added before every shot), as the window's benchmark runs it.
void RunFiveShots(benchmark::State& state, MixtureState s) {
  ActivityModels models;
  if (const std::optional<Refusal> refusal =
          models.unifac.SetupUnifac(s.Cmpds, s.NumCmpds, testdata::LoadUnifacSheet())) {
    state.SkipWithError(refusal->message.c_str());
    return;
  }
  s.Models = &models;
  bool complete = true;
  std::size_t lines = 0;
  for (auto _ : state) {
    DistillCalculator calc(s);
    calc.SetText(DistillField::StepVolume, 0, "0.0009765625");
    calc.SetText(DistillField::CaptureStepVolume, 0, "0.0009765625");
    const char* finals[kDistillShots] = {"4.001", "8.002", "12.003", "16.004", "20.005"};
    for (int k = 0; k < kDistillShots; ++k) {
      for (int i = 0; i < 6; ++i) calc.SetText(ChargeField(k), i, "6");
      calc.SetText(DistillField::FinalVolume, k, finals[k]);
      complete = calc.Shot(k).complete && complete;
    }
    lines = calc.Lines().size();
    benchmark::DoNotOptimize(calc.RunTable().LastRow());
  }
  if (!complete) state.SkipWithError("the run did not integrate cleanly");
  state.counters["lines"] = static_cast<double>(lines);
}

// The compounds of the window's large run; under UNIFAC the pot splits for much of it.
void BM_DistillRun_FiveShotsSixCompounds(benchmark::State& state) {
  RunFiveShots(state, testdata::MakeState({"Ethanol", "Water", "Acetone", "Methanol", "Benzene", "Toluene"}, "UNIFAC"));
}
BENCHMARK(BM_DistillRun_FiveShotsSixCompounds)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same run of six compounds whose pot stays one liquid throughout.
void BM_DistillRun_FiveShotsSixCompounds_OneLiquid(benchmark::State& state) {
  RunFiveShots(state,
               testdata::MakeState({"Ethanol", "Water", "Acetone", "Methanol", "1-Propanol", "Acetic acid"}, "UNIFAC"));
}
BENCHMARK(BM_DistillRun_FiveShotsSixCompounds_OneLiquid)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace morvath
