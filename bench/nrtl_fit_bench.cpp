// Cost of fitting NRTL to 30 measured points of ethanol/water (goal: under 0.2 s in
// Release): from the database's pair, from the several starts of a pair the database
// lacks, with alpha fitted too, and at a temperature (with van Ness's test, a second fit).
#include <benchmark/benchmark.h>

#include <cmath>

#include "calculators/nrtl_fit.h"
#include "engine/equilibrium/binary_bubble.h"
#include "engine/models/activity_models.h"
#include "engine/units.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// 30 points of NRTL with a pair off the database's, each moved by about the stated
// uncertainties (alternating signs) so that the fit has something to find.
MeasuredData Points(const MixtureState& base, BinVLEConstant constant) {
  ActivityModels models;
  MixtureState s = base;
  s.ThermoModel = "NRTL";
  s.Models = &models;
  models.nrtl.SetupNrtl(s.Cmpds, 2, CellTable{});
  models.nrtl.SetPair(1, 2, -120, 1320, 0.2937);
  const bool isothermal = constant == BinVLEConstant::Temperature;
  const BinaryBubbleAt bubble = isothermal ? BinaryBubblePressure(s) : PreciseBinaryBubble(s);
  MeasuredData data;
  for (int k = 1; k <= 30; ++k) {
    const double x1 = k / 31.0;
    const BinaryBubblePoint at = bubble(VolumeFractionFromMole(s, x1));
    const double sign = k % 2 == 0 ? 1.0 : -1.0;
    data.points.push_back({x1, at.y1Mole + sign * 0.004, isothermal ? NAN : at.temperature - sign * 0.08,
                           isothermal ? at.pressure * (1 + sign * 0.0008) : NAN});
  }
  return data;
}

void BM_FitNrtl_EthanolWater30(benchmark::State& state) {
  const bool isothermal = state.range(0) == 3;
  const BinVLEConstant constant = isothermal ? BinVLEConstant::Temperature : BinVLEConstant::Pressure;
  MixtureState base = testdata::MakeState({"Ethanol", "Water"}, "Ideal");
  base.SysPress = 760;
  base.SysTemp = 60 + kKelvinOffset;
  const MeasuredData points = Points(base, constant);
  const CellTable sheet = state.range(0) == 1 ? CellTable{} : testdata::LoadNrtlSheet();
  NrtlFitOptions options;
  options.fitAlpha = state.range(0) == 2;
  NrtlFit fit;
  for (auto _ : state) {
    fit = FitNrtl(base, sheet, points, constant, options);
    benchmark::DoNotOptimize(fit);
  }
  if (!fit.fitted) state.SkipWithError(fit.failure.c_str());
  state.counters["iterations"] = fit.iterations;
}
// 0: from the database's pair, 1: several starts, 2: alpha fitted, 3: at 60 C.
BENCHMARK(BM_FitNrtl_EthanolWater30)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
