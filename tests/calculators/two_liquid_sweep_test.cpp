// Random liquids of 2 to 6 compounds of the bundled database (UNIFAC and NRTL, water in
// half of them): no vapour pressure, bubble point or dew point may be reported on a
// liquid that is unstable without its split. One liquid reported must pass the
// stability test and have no activity above 1 (a pure phase of that compound would lie
// below its tangent plane); two must have equal activities, close their balances and
// be stable phases each. The seed is fixed (MORVATH_SWEEP_SEED overrides it) and every
// failure names its case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/boil_pnt_calculator.h"
#include "calculators/dew_pnt_calculator.h"
#include "calculators/next_step.h"
#include "calculators/vap_press_calculator.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/models/activity_models.h"
#include "sweep_support.h"

namespace morvath {
namespace {

constexpr int kCases = 2000;
constexpr std::uint64_t kDefaultSeed = 20261103;
// The first compounds of the bundled database: solvents, water among them.
constexpr int kCompoundPool = 60;

std::uint64_t Seed() { return sweep::Seed(kDefaultSeed); }

using sweep::Fixed;

struct Case {
  int index = 0;
  std::vector<std::string> names;
  ActivityModel model = ActivityModel::Unifac;
  std::string temperature, pressure;
  VolumeTexts volumes{"0", "0", "0", "0", "0", "0"};

  std::string Describe() const {
    std::ostringstream out;
    out << "case " << index << ": " << ActivityModelName(model) << ", T " << temperature << " C, P " << pressure
        << " mm Hg,";
    for (size_t i = 0; i < names.size(); ++i) out << " " << names[i] << " " << volumes[i] << " L";
    return out.str();
  }
};

std::vector<Case> MakeCases(std::uint64_t seed, const std::vector<std::string>& all) {
  sweep::Draw draw(seed);
  std::vector<Case> cases;
  for (int c = 0; c < kCases; ++c) {
    Case k;
    k.index = c;
    const int n = 2 + draw.Below(5);
    if (draw.Chance(0.5)) k.names.push_back("Water");
    while (static_cast<int>(k.names.size()) < n) {
      const std::string& name = all[static_cast<size_t>(draw.Below(kCompoundPool))];
      bool taken = false;
      for (const std::string& t : k.names) taken = taken || t == name;
      if (!taken) k.names.push_back(name);
    }
    k.model = draw.Chance(0.5) ? ActivityModel::Unifac : ActivityModel::Nrtl;
    k.temperature = Fixed(draw.Uniform(0, 100), 2);
    k.pressure = Fixed(draw.Uniform(100, 1500), 2);
    for (int i = 0; i < n; ++i) k.volumes[static_cast<size_t>(i)] = Fixed(draw.Uniform(0.1, 2), 2);
    cases.push_back(std::move(k));
  }
  return cases;
}

// The liquid reported at T is the stable one; "" when it is.
std::string LiquidFault(const MixtureState& s, const LiquidSplit& split, double T) {
  std::ostringstream fault;
  if (split.twoLiquids()) {
    if (!(split.share > 0 && split.share < 1)) fault << " share " << split.share;
    for (int i = 1; i <= s.NumCmpds; ++i) {
      const double a1 = split.phases[0].x[i] * split.phases[0].gamma[i];
      const double a2 = split.phases[1].x[i] * split.phases[1].gamma[i];
      if (s.LiqMolFrac[i] > 0 && !(std::abs(a1 / a2 - 1) <= kSplitActivityTolerance))
        fault << " activities of " << s.Cmpds[i].Name << " " << a1 << " and " << a2;
      const double balance = split.share * split.phases[0].x[i] + (1 - split.share) * split.phases[1].x[i];
      if (!(std::abs(balance - s.LiqMolFrac[i]) <= 1e-12)) fault << " balance of " << s.Cmpds[i].Name;
    }
    if (split.stop == SplitStop::Split)
      for (const LiquidPhase& phase : split.phases)
        if (!TestLiquidStability(s, phase.x, T).stable) fault << " an unstable phase";
    return fault.str();
  }
  CmpdArray gamma{};
  if (!GammaAt(s, s.LiqMolFrac, T, gamma)) return "no model";
  for (int i = 1; i <= s.NumCmpds; ++i)
    if (s.LiqMolFrac[i] * gamma[i] > 1 + 1e-9)
      fault << " activity of " << s.Cmpds[i].Name << " " << s.LiqMolFrac[i] * gamma[i];
  const StabilityResult stability = TestLiquidStability(s, s.LiqMolFrac, T);
  if (!stability.stable) fault << " unstable one liquid (D = " << stability.distance << ")";
  return fault.str();
}

class TwoLiquidSweep : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::cout << "Two-liquid sweep: seed " << Seed() << ", " << kCases << " cases\n";
    cases_ = MakeCases(Seed(), sweep::BundledDatabase().CompoundNames());
  }

  bool Prepare(const Case& k, Calculation calcType) {
    NextRequest request;
    for (size_t i = 0; i < k.names.size(); ++i) request.shownNames[i] = k.names[i];
    request.NumCmpds = static_cast<int>(k.names.size());
    request.ThermoModel = k.model;
    request.CalcType = calcType;
    state = MixtureState{};
    if (!RunNextStep(request, sweep::BundledDatabase(), state, models).openCalculator) return false;
    ResizeMixtureArraysAfterShow(state);
    return true;
  }

  // Runs body for every case; counts the cases whose liquid split and those without a result.
  template <typename Body>
  void Sweep(Calculation calcType, const char* name, int leastSplits, Body body) {
    int ran = 0, splits = 0, unsolved = 0;
    for (const Case& k : cases_) {
      if (!Prepare(k, calcType)) continue;
      ++ran;
      body(k, splits, unsolved);
      if (HasFatalFailure()) return;
    }
    std::cout << "  " << name << ": " << ran << " cases, " << splits << " in two liquids, " << unsolved
              << " without a result\n";
    EXPECT_GE(ran, kCases * 9 / 10);
    EXPECT_GE(splits, leastSplits);  // the sweep reaches liquids that split
    EXPECT_LE(unsolved, kCases / 100);
  }

  static std::vector<Case> cases_;
  ActivityModels models;
  MixtureState state;
  GridModel grid;
};

std::vector<Case> TwoLiquidSweep::cases_;

TEST_F(TwoLiquidSweep, VapourPressure) {
  Sweep(Calculation::VapPress, "VapPress", kCases / 20, [&](const Case& k, int& splits, int& unsolved) {
    VapPressCalculator calc(state, grid);
    VapPressInputs inputs;
    calc.Activate(inputs);
    inputs.temperature = k.temperature;
    inputs.volumes = k.volumes;
    const CalcOutcome out = calc.Calculate(inputs);
    // Three liquids are reported as such, with the results of two.
    if (!out.complete && calc.Split().stop != SplitStop::ThreeLiquids) {
      ++unsolved;
      std::cout << "    " << k.Describe() << ": " << out.lines.back() << "\n";
      return;
    }
    if (calc.Split().twoLiquids()) ++splits;
    EXPECT_EQ(LiquidFault(state, calc.Split(), state.SysTemp), "") << k.Describe();
  });
}

TEST_F(TwoLiquidSweep, BoilingPoint) {
  Sweep(Calculation::BoilPt, "BoilPt", kCases / 20, [&](const Case& k, int& splits, int& unsolved) {
    BoilPntCalculator calc(state, grid);
    BoilPntInputs inputs;
    calc.Activate(inputs);
    inputs.pressure = k.pressure;
    inputs.volumes = k.volumes;
    calc.Calculate(inputs);
    if (!calc.Solve().converged()) {
      ++unsolved;
      std::cout << "    " << k.Describe() << ": " << calc.Solve().message << "\n";
      return;
    }
    if (calc.Split().twoLiquids()) ++splits;
    EXPECT_EQ(LiquidFault(state, calc.Split(), state.SysTemp), "") << k.Describe();
  });
}

TEST_F(TwoLiquidSweep, DewPoint) {
  Sweep(Calculation::DewPt, "DewPt", kCases / 400, [&](const Case& k, int& splits, int& unsolved) {
    DewPntCalculator calc(state, grid);
    DewPntInputs inputs;
    calc.Activate(inputs);
    inputs.pressure = k.pressure;
    inputs.volumes = k.volumes;
    calc.Calculate(inputs);
    if (!calc.Solve().converged()) {
      ++unsolved;
      std::cout << "    " << k.Describe() << ": " << DewStopReason(calc.Solve().stop) << "\n";
      return;
    }
    if (calc.Solve().otherLiquids > 0) ++splits;  // a liquid of another kind formed first
    const StabilityResult vapour = TestVapourSaturation(state, state.VapMolFrac, state.SysPress, state.SysTemp);
    EXPECT_TRUE(vapour.stable) << k.Describe() << ": a liquid forms above the dew point (D = " << vapour.distance
                               << ")";
    EXPECT_EQ(LiquidFault(state, LiquidSplit{}, state.SysTemp), "") << k.Describe();
  });
}

}  // namespace
}  // namespace morvath
