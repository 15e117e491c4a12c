// Cost of the binary table of 201 bubble points at 760 mm Hg under UNIFAC: of a liquid
// that splits over nearly all of it (toluene/water), and of one that never splits
// (ethanol/water) with and without the liquid test, measured side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "calculators/binvle_calculator.h"
#include "calculators/grid_model.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

struct UnifacPair {
  UnifacPair(const std::string& first, const std::string& second) {
    s = testdata::MakeState({first, second}, "UNIFAC");
    refusal = models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet());
    s.Models = &models;
    s.SysPress = 760;
  }
  bool Ready(benchmark::State& state) const {
    if (refusal) state.SkipWithError(refusal->message.c_str());
    return !refusal;
  }
  ActivityModels models;
  MixtureState s;
  std::optional<Refusal> refusal;
};

void Table(benchmark::State& state, const char* first, const char* second, bool liquidTest) {
  UnifacPair pair(first, second);
  if (!pair.Ready(state)) return;
  BinVLEData table;
  BubbleOptions options;
  options.liquidSplit = liquidTest;
  BinVLEResult r;
  for (auto _ : state) {
    r = CalcBinVLE(pair.s, table, options);
    benchmark::DoNotOptimize(table(101, 2));
  }
  if (r.notConverged != 0) state.SkipWithError(r.firstMessage.c_str());
  state.counters["ranges"] = static_cast<double>(r.liquidRanges.size());
}

// Argument 1: with the liquid test (as every table is computed); 0: without it, the
// one-liquid table.
void BM_CalcBinVLE_EthanolWaterLiquidTest(benchmark::State& state) {
  Table(state, "Ethanol", "Water", state.range(0) != 0);
}
BENCHMARK(BM_CalcBinVLE_EthanolWaterLiquidTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CalcBinVLE_TolueneWater(benchmark::State& state) { Table(state, "Toluene", "Water", true); }
BENCHMARK(BM_CalcBinVLE_TolueneWater)->Unit(benchmark::kMillisecond);

// Everything "Calculate" does: the table, its ranges, the azeotrope search and the
// strips beside each range.
void BM_BinVLECalculate_TolueneWater(benchmark::State& state) {
  UnifacPair pair("Toluene", "Water");
  if (!pair.Ready(state)) return;
  GridModel grid;
  BinVLECalculator calc(pair.s, grid);
  BinVLEInputs inputs = BinVLEInputs::Defaults();
  calc.Activate(inputs);
  BinVLEOutcome out;
  for (auto _ : state) {
    out = calc.Calculate(inputs);
    benchmark::DoNotOptimize(out.lines.data());
  }
  if (!out.complete) state.SkipWithError("the calculation was not complete");
}
BENCHMARK(BM_BinVLECalculate_TolueneWater)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
