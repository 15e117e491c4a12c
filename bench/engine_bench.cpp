// Per-call cost of the engine's hot paths on compounds of the bundled database.
#include <benchmark/benchmark.h>

#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/dew_point.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// The models keep what depends only on the last temperature or only on the last
// composition. A full evaluation alternates both; "RepeatedT" alternates the composition
// alone, as the first evaluation of every bubble-point solve of a distillation does.
double NextTemperature(double T) { return T == 350.0 ? 350.5 : 350.0; }

// Two compositions handed out in turn, so that no call sees the composition of the call before it
// and a result kept for the last composition cannot be reused.
struct Alternating {
  CmpdArray first, second;
  bool useSecond = false;
  // Flips before it chooses: the first call returns `second`, the next `first`.
  const CmpdArray& Next() {
    useSecond = !useSecond;
    return useSecond ? second : first;
  }
};

// Ethanol (1) and water (2) with both models prepared.
struct EthanolWater {
  // The compounds have to be in s before the set-ups read them. A refusal is only stored here,
  // since the constructor has no benchmark state to report it to; Ready does that.
  EthanolWater() {
    s = testdata::MakeState({"Ethanol", "Water"}, "UNIFAC");
    unifacRefusal = models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet());
    nrtlRefusal = models.nrtl.SetupNrtl(s.Cmpds, 2, testdata::LoadNrtlSheet());
    // Points into this same object, so a copy of an EthanolWater would still use the models of the
    // one it was copied from.
    s.Models = &models;
  }
  // To be called before the timed loop; on false the benchmark is already marked as skipped and
  // the caller just returns. If both models refused, UNIFAC's message is the one shown.
  bool Ready(benchmark::State& state) const {
    if (!unifacRefusal && !nrtlRefusal) return true;
    state.SkipWithError((unifacRefusal ? unifacRefusal : nrtlRefusal)->message.c_str());
    return false;
  }
  // Declared before s, so that it is destroyed after the state that points to it.
  ActivityModels models;
  MixtureState s;
  std::optional<Refusal> unifacRefusal, nrtlRefusal;
};

void UnifacEthanolWater(benchmark::State& state, bool repeatedT) {
  EthanolWater m;
  if (!m.Ready(state)) return;
  // Compounds count from 1, so entry 0 is a filler. Both compositions sum to 1: 0.3 + 0.7 and 0.31
  // + 0.69.
  Alternating x{{0, 0.3, 0.7}, {0, 0.31, 0.69}};
  CmpdArray in{}, gamma{};
  double T = 350;
  for (auto _ : state) {
    in = x.Next();
    m.models.unifac.UnifacGamma(in, T, gamma);
    benchmark::DoNotOptimize(gamma);
    // With repeatedT the temperature stays at 350 for the whole run; otherwise it goes 350, 350.5,
    // 350 and so on.
    if (!repeatedT) T = NextTemperature(T);
  }
}

void BM_UnifacGamma_EthanolWater(benchmark::State& state) { UnifacEthanolWater(state, false); }
BENCHMARK(BM_UnifacGamma_EthanolWater);

void BM_UnifacGamma_EthanolWater_RepeatedT(benchmark::State& state) { UnifacEthanolWater(state, true); }
BENCHMARK(BM_UnifacGamma_EthanolWater_RepeatedT);

// The widest six-compound choice of the bundled database: 13 present subgroups.
void UnifacSixCompounds(benchmark::State& state, bool repeatedT) {
  MixtureState s = testdata::MakeState({"Ethanol", "Water", "Styrene", "Trichloroethylene", "Diisopropyl ether",
                                        "Methyl tert-butyl ether"},
                                       "UNIFAC");
  UnifacModel unifac;
  if (const std::optional<Refusal> refusal = unifac.SetupUnifac(s.Cmpds, 6, testdata::LoadUnifacSheet())) {
    state.SkipWithError(refusal->message.c_str());
    return;
  }
  state.counters["groups"] = unifac.NumGroups();
  // Only the first two fractions move, by 0.01 in opposite directions, so both sums stay at 1.
  Alternating x{{0, 0.1, 0.3, 0.15, 0.15, 0.2, 0.1}, {0, 0.11, 0.29, 0.15, 0.15, 0.2, 0.1}};
  CmpdArray in{}, gamma{};
  double T = 350;
  for (auto _ : state) {
    in = x.Next();
    unifac.UnifacGamma(in, T, gamma);
    benchmark::DoNotOptimize(gamma);
    if (!repeatedT) T = NextTemperature(T);
  }
}

void BM_UnifacGamma_SixCompounds(benchmark::State& state) { UnifacSixCompounds(state, false); }
BENCHMARK(BM_UnifacGamma_SixCompounds);

void BM_UnifacGamma_SixCompounds_RepeatedT(benchmark::State& state) { UnifacSixCompounds(state, true); }
BENCHMARK(BM_UnifacGamma_SixCompounds_RepeatedT);

void BM_NrtlGamma_EthanolWater(benchmark::State& state) {
  EthanolWater m;
  if (!m.Ready(state)) return;
  Alternating x{{0, 0.3, 0.7}, {0, 0.31, 0.69}};
  CmpdArray gamma{};
  double T = 350;
  for (auto _ : state) {
    m.models.nrtl.NrtlGamma(x.Next(), T, gamma);
    benchmark::DoNotOptimize(gamma);
    T = NextTemperature(T);
  }
}
BENCHMARK(BM_NrtlGamma_EthanolWater);

// Argument 1: with the precise polish.
void BM_SolveBubbleTemp_EthanolWater(benchmark::State& state) {
  EthanolWater m;
  if (!m.Ready(state)) return;
  // Equal volumes, made into fractions of 0.5 each once before the loop, outside the timing.
  m.s.LiqVol = {0, 1, 1};
  CalcLiqVolFrac(m.s);
  m.s.SysPress = 760;
  const BubbleOptions options{.precise = state.range(0) != 0};
  BubbleResult r;
  for (auto _ : state) {
    // The solve leaves its answer in SysTemp. Without this reset every later pass would start at
    // the boiling point and time an almost finished search.
    m.s.SysTemp = 298;
    r = SolveBubbleTemp(m.s, options);
    benchmark::DoNotOptimize(m.s.SysTemp);
  }
  // Looks at the last solve only; each one started from the same temperature, pressure and liquid.
  if (!r.converged()) state.SkipWithError(r.message.c_str());
  state.counters["inner_passes"] = r.passes;
  state.counters["outer_passes"] = r.outerPasses;
  state.counters["polish_passes"] = r.polishPasses;
}
BENCHMARK(BM_SolveBubbleTemp_EthanolWater)->Arg(0)->Arg(1);

void BM_SolveDewTemp_EthanolWater(benchmark::State& state) {
  EthanolWater m;
  if (!m.Ready(state)) return;
  // The vapour's fractions are set directly, so no step from litres to fractions is needed here.
  m.s.VapVolFrac = {0, 0.5, 0.5};
  m.s.SysPress = 760;
  DewResult r;
  for (auto _ : state) {
    // Put back for the same reason as in the bubble-point benchmark: the solver overwrites it with
    // the dew point.
    m.s.SysTemp = 298;
    r = SolveDewTemp(m.s);
    benchmark::DoNotOptimize(m.s.SysTemp);
  }
  if (!r.converged()) state.SkipWithError(DewStopReason(r.stop));
  state.counters["passes"] = r.passes;
  state.counters["liquid_passes"] = r.liquidPasses;
}
BENCHMARK(BM_SolveDewTemp_EthanolWater);

// Argument 1: with the precise polish.
void BM_CalcBinVLE_EthanolWater(benchmark::State& state) {
  EthanolWater m;
  if (!m.Ready(state)) return;
  m.s.SysPress = 760;
  // Kept outside the loop, so that the passes share one table and its construction is not timed.
  BinVLEData table;
  const BubbleOptions options{.precise = state.range(0) != 0};
  BinVLEResult r;
  for (auto _ : state) {
    r = CalcBinVLE(m.s, table, options);
    benchmark::DoNotOptimize(table(101, 2));
  }
  if (r.notConverged != 0) state.SkipWithError(r.firstMessage.c_str());
}
BENCHMARK(BM_CalcBinVLE_EthanolWater)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath

// Supplies main for the benchmarks linked into this program. bench/picker_bench.cpp defines a main
// of its own, so the two cannot be linked together.
BENCHMARK_MAIN();
