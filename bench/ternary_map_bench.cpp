// Cost of every azeotrope of a mixture and of the residue curve map of ethanol, water
// and benzene at 760 mm Hg under UNIFAC (goal: the map with 40 curves and its
// azeotropes under 1 s in Release).
#include <benchmark/benchmark.h>

#include "calculators/ternary_map.h"
#include "engine/equilibrium/azeotrope_set.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

struct Unifac {
  explicit Unifac(std::initializer_list<std::string> names) {
    s = testdata::MakeState(names, "UNIFAC");
    refusal = models.unifac.SetupUnifac(s.Cmpds, s.NumCmpds, testdata::LoadUnifacSheet());
    s.Models = &models;
    s.SysPress = 760;
  }
  ActivityModels models;
  MixtureState s;
  std::optional<Refusal> refusal;
};

void BM_EveryAzeotrope_EthanolWaterBenzene(benchmark::State& state) {
  Unifac m({"Ethanol", "Water", "Benzene"});
  if (m.refusal) return state.SkipWithError(m.refusal->message.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(FindEveryAzeotrope(m.s, 760).azeotropes.size());
}
BENCHMARK(BM_EveryAzeotrope_EthanolWaterBenzene)->Unit(benchmark::kMillisecond);

void BM_EveryAzeotrope_SixCompounds(benchmark::State& state) {
  Unifac m({"Ethanol", "Water", "Benzene", "Toluene", "Acetone", "Methanol"});
  if (m.refusal) return state.SkipWithError(m.refusal->message.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(FindEveryAzeotrope(m.s, 760).azeotropes.size());
}
BENCHMARK(BM_EveryAzeotrope_SixCompounds)->Unit(benchmark::kMillisecond);

void BM_TernaryMap_EthanolWaterBenzene40Curves(benchmark::State& state) {
  Unifac m({"Ethanol", "Water", "Benzene"});
  if (m.refusal) return state.SkipWithError(m.refusal->message.c_str());
  TernaryMap map;
  for (auto _ : state) {
    map = ComputeTernaryMap(m.s, 760, 40);
    benchmark::DoNotOptimize(map.curves.size());
  }
  state.counters["curves"] = static_cast<double>(map.curves.size());
  state.counters["bubblePoints"] = map.bubblePoints;
}
BENCHMARK(BM_TernaryMap_EthanolWaterBenzene40Curves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
