// Random mixtures of the bundled database, random models and conditions far outside
// the compounds' Antoine ranges, through the vapour pressure, boiling point, dew point,
// isothermal binary and distillation calculations. Every result must be finite with fractions summing to one,
// or the calculator must list why not; no case may crash or run without end. The seed
// is fixed (MORVATH_SWEEP_SEED overrides it) and printed, and every failure names its
// case, so each one can be run again.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/binvle_calculator.h"
#include "calculators/boil_pnt_calculator.h"
#include "calculators/dew_pnt_calculator.h"
#include "calculators/distill_calculator.h"
#include "calculators/grid_model.h"
#include "calculators/next_step.h"
#include "calculators/vap_press_calculator.h"
#include "engine/equilibrium/binary_bubble.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "sweep_support.h"
#include "workbook/database/compound_database.h"

namespace morvath {
namespace {

using sweep::BundledDatabase;
using sweep::Draw;

constexpr int kCases = 300;
// A case that converges takes well under a millisecond, one that runs every solve to
// the solver's bound under a second, sanitized or not.
constexpr double kCaseSecondsLimit = 60;
constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr double kSumTolerance = 1e-9;
constexpr int kMaxShotSteps = 20;

std::uint64_t Seed() { return sweep::Seed(kDefaultSeed); }

using sweep::Fixed;

struct SweepCase {
  int index = 0;
  std::vector<std::string> names;
  ActivityModel model = ActivityModel::Unifac;
  std::string temperature;  // C
  std::string pressure;     // mm Hg
  VolumeTexts volumes{"0", "0", "0", "0", "0", "0"};
  std::string finalTotal;  // the distillation shot boils the charge down to half
  std::string stepVol;
  int steps = 0;

  std::string Describe(std::uint64_t seed) const {
    std::ostringstream out;
    out << "case " << index << " (seed " << seed << "): " << ActivityModelName(model) << ", T " << temperature
        << " C, P " << pressure << " mm Hg, liquid";
    for (size_t i = 0; i < names.size(); ++i) out << (i == 0 ? " " : ", ") << names[i] << " " << volumes[i] << " L";
    out << "; shot to " << finalTotal << " L in steps of " << stepVol << " L";
    return out.str();
  }
};

std::vector<SweepCase> MakeCases(std::uint64_t seed, const std::vector<std::string>& compounds) {
  static constexpr ActivityModel kModels[] = {ActivityModel::Ideal, ActivityModel::Unifac, ActivityModel::Nrtl};
  Draw draw(seed);
  std::vector<SweepCase> cases;
  for (int c = 0; c < kCases; ++c) {
    SweepCase k;
    k.index = c;
    const int n = 2 + draw.Below(5);
    std::vector<int> picked;
    while (static_cast<int>(picked.size()) < n) {
      const int j = draw.Below(static_cast<int>(compounds.size()));
      bool taken = false;
      for (int p : picked) taken = taken || p == j;
      if (!taken) picked.push_back(j);
    }
    // Now and then the same compound twice, as the drop-downs allow.
    if (draw.Chance(0.1)) picked[static_cast<size_t>(n - 1)] = picked[0];
    for (int j : picked) k.names.push_back(compounds[static_cast<size_t>(j)]);
    k.model = kModels[draw.Below(3)];
    // The ends of the ranges now and then, exactly.
    k.temperature = Fixed(draw.Chance(0.05) ? (draw.Chance(0.5) ? -50 : 300) : draw.Uniform(-50, 300), 2);
    k.pressure = Fixed(draw.Chance(0.05) ? (draw.Chance(0.5) ? 1 : 1e5) : std::pow(10.0, draw.Uniform(0, 5)), 2);

    double total = 0;
    for (int i = 0; i < n; ++i) {
      // Some compounds absent, some at a trace that the shot soon boils off.
      const double v = draw.Chance(0.15) ? 0.0 : draw.Chance(0.15) ? 0.01 : draw.Uniform(0.2, 1.5);
      k.volumes[static_cast<size_t>(i)] = Fixed(v, 2);
      total += std::stod(k.volumes[static_cast<size_t>(i)]);
    }
    if (total < 1) {  // at least a litre, so that the shot's steps are not tiny
      k.volumes[0] = Fixed(std::stod(k.volumes[0]) + 1, 2);
      total += 1;
    }
    k.finalTotal = Fixed(total / 2, 3);
    k.steps = 1 + draw.Below(kMaxShotSteps);
    // Rounded down, and a millionth less, so that the span holds exactly `steps` steps.
    const double span = total - std::stod(k.finalTotal);
    k.stepVol = Fixed((std::floor(span / k.steps * 1e6) - 1) / 1e6, 6);
    cases.push_back(std::move(k));
  }
  return cases;
}

bool AllFinite(const MixtureState& s, std::initializer_list<const CmpdArray*> arrays) {
  for (const CmpdArray* a : arrays)
    for (int i = 1; i <= s.NumCmpds; ++i)
      if (!std::isfinite((*a)[static_cast<size_t>(i)])) return false;
  return true;
}

double Sum(const MixtureState& s, const CmpdArray& a) {
  double sum = 0;
  for (int i = 1; i <= s.NumCmpds; ++i) sum += a[static_cast<size_t>(i)];
  return sum;
}

bool Listed(const std::vector<std::string>& list, const std::string& start) {
  for (const std::string& line : list)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& line : list) text += "\n  | " + line;
  return text;
}

// The fractions of the liquid and the vapour each add up to one; "" when they do.
std::string FractionFault(const MixtureState& s) {
  const std::pair<const char*, const CmpdArray*> fractions[] = {{"LiqVolFrac", &s.LiqVolFrac},
                                                                {"LiqMolFrac", &s.LiqMolFrac},
                                                                {"VapMolFrac", &s.VapMolFrac},
                                                                {"VapVolFrac", &s.VapVolFrac}};
  for (const auto& [name, values] : fractions) {
    const double sum = Sum(s, *values);
    if (!(std::abs(sum - 1) <= kSumTolerance)) return std::string(name) + " sums to " + Fixed(sum, 12);
  }
  return {};
}

// Every compound with a value that is not finite has its line in the list.
std::string UnlistedNonFinite(const MixtureState& s, const std::vector<std::string>& list) {
  for (int i = 1; i <= s.NumCmpds; ++i) {
    const size_t k = static_cast<size_t>(i);
    const double values[] = {s.LiqVol[k], s.LiqVolFrac[k],   s.LiqMolFrac[k], s.PureVapPress[k],
                             s.Gamma[k],  s.VapPartPress[k], s.VapMolFrac[k], s.VapVolFrac[k]};
    bool finite = true;
    for (double v : values) finite = finite && std::isfinite(v);
    if (!finite && !Listed(list, "Could not evaluate " + s.Cmpds[k].Name)) return s.Cmpds[k].Name;
  }
  return {};
}

class RobustnessSweep : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    seed_ = Seed();
    std::cout << "Robustness sweep: seed " << seed_ << ", " << kCases << " cases\n";
    const CompoundDatabase& db = BundledDatabase();
    cases_ = MakeCases(seed_, db.CompoundNames());
  }

  // "Next >>" for the case; false (and counted) when it refuses the mixture.
  bool Prepare(const SweepCase& k, Calculation calcType) {
    NextRequest request;
    const size_t n = firstCompounds_ > 0 ? static_cast<size_t>(firstCompounds_) : k.names.size();
    for (size_t i = 0; i < n; ++i) request.shownNames[i] = k.names[i];
    request.NumCmpds = static_cast<int>(n);
    request.ThermoModel = k.model;
    request.CalcType = calcType;
    state = MixtureState{};
    const NextOutcome next = RunNextStep(request, BundledDatabase(), state, models);
    if (!next.openCalculator) {
      ++refusals[next.message.value_or("")];
      return false;
    }
    ResizeMixtureArraysAfterShow(state);
    return true;
  }

  // Each case's body sets `reported` when its result was listed as not found.
  template <typename Body>
  void Sweep(Calculation calcType, const char* name, Body body) {
    int ran = 0, reported = 0;
    for (const SweepCase& k : cases_) {
      if (!Prepare(k, calcType)) continue;
      ++ran;
      const auto start = std::chrono::steady_clock::now();
      bool listed = false;
      body(k, listed);
      if (listed) ++reported;
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (took.count() > kCaseSecondsLimit)
        ADD_FAILURE() << k.Describe(seed_) << ": took " << took.count() << " s, far beyond any solve that ends";
      if (HasFatalFailure()) return;
    }
    std::cout << "  " << name << ": " << ran << " cases run, " << reported << " reported as not found\n";
    for (const auto& [message, count] : refusals) std::cout << "  Next >> refused " << count << ": " << message << "\n";
    // Refusals are the database's own business (a mixture it cannot prepare); they
    // must stay the exception, or the sweep covers nothing.
    EXPECT_GE(ran, kCases * 9 / 10);
  }

  std::string Describe(const SweepCase& k) const { return k.Describe(seed_); }

  static std::uint64_t seed_;
  static std::vector<SweepCase> cases_;
  ActivityModels models;
  MixtureState state;
  GridModel grid;
  std::map<std::string, int> refusals;
  int firstCompounds_ = 0;  // when set, "Next >>" gets only the case's first compounds
};

std::uint64_t RobustnessSweep::seed_ = 0;
std::vector<SweepCase> RobustnessSweep::cases_;

TEST_F(RobustnessSweep, VapourPressure) {
  Sweep(Calculation::VapPress, "VapPress", [&](const SweepCase& k, bool& reported) {
    ASSERT_FALSE(VapPressCalculator::LeaveTemperature(k.temperature)) << Describe(k);
    VapPressCalculator calc(state, grid);
    VapPressInputs inputs;
    calc.Activate(inputs);
    inputs.temperature = k.temperature;
    inputs.volumes = k.volumes;
    const CalcOutcome out = calc.Calculate(inputs);
    ASSERT_FALSE(out.refusal) << Describe(k) << ": refused with " << *out.refusal;
    const std::string list = Joined(out.lines);
    ASSERT_FALSE(out.lines.empty()) << Describe(k);
    EXPECT_EQ(out.lines.back(), "OK") << Describe(k) << list;
    if (AllFinite(state, {&state.LiqVolFrac, &state.LiqMolFrac, &state.PureVapPress, &state.Gamma, &state.VapPartPress,
                          &state.VapMolFrac, &state.VapVolFrac})) {
      const std::string fault = FractionFault(state);
      EXPECT_EQ(fault, "") << Describe(k) << list;
      EXPECT_TRUE(state.SysPress > 0) << Describe(k) << ": total pressure " << state.SysPress << list;
    } else {
      reported = true;
      EXPECT_EQ(UnlistedNonFinite(state, out.lines), "") << Describe(k) << ": not finite and not listed" << list;
    }
  });
}

TEST_F(RobustnessSweep, BoilingPoint) {
  Sweep(Calculation::BoilPt, "BoilPt", [&](const SweepCase& k, bool& reported) {
    ASSERT_FALSE(BoilPntCalculator::LeavePressure(k.pressure)) << Describe(k);
    BoilPntCalculator calc(state, grid);
    BoilPntInputs inputs;
    calc.Activate(inputs);
    inputs.pressure = k.pressure;
    inputs.volumes = k.volumes;
    const CalcOutcome out = calc.Calculate(inputs);
    ASSERT_FALSE(out.refusal) << Describe(k) << ": refused with " << *out.refusal;
    const std::string list = Joined(out.lines);
    const BubbleResult& solve = calc.Solve();
    EXPECT_LE(solve.passes, calc.Bubble.maxInnerPasses) << Describe(k);
    EXPECT_EQ(out.lines.back(), "OK") << Describe(k) << list;
    if (!solve.converged()) {
      reported = true;
      EXPECT_TRUE(Listed(out.lines, "No bubble point found for the liquid")) << Describe(k) << list;
      return;
    }
    if (AllFinite(state, {&state.LiqVolFrac, &state.LiqMolFrac, &state.PureVapPress, &state.Gamma, &state.VapPartPress,
                          &state.VapMolFrac, &state.VapVolFrac}) &&
        std::isfinite(state.SysTemp)) {
      EXPECT_EQ(FractionFault(state), "") << Describe(k) << list;
      // A solve that says it converged left partial pressures within the tolerance.
      const double deviation = std::abs((Sum(state, state.VapPartPress) - state.SysPress) / state.SysPress);
      EXPECT_LT(deviation, kBubbleTolerance) << Describe(k) << list;
    } else {
      reported = true;
      EXPECT_EQ(UnlistedNonFinite(state, out.lines), "") << Describe(k) << ": not finite and not listed" << list;
    }
  });
}

// The case's volumes as the vapour's condensate.
TEST_F(RobustnessSweep, DewPoint) {
  Sweep(Calculation::DewPt, "DewPt", [&](const SweepCase& k, bool& reported) {
    ASSERT_FALSE(DewPntCalculator::LeavePressure(k.pressure)) << Describe(k);
    DewPntCalculator calc(state, grid);
    DewPntInputs inputs;
    calc.Activate(inputs);
    inputs.pressure = k.pressure;
    inputs.volumes = k.volumes;
    const CalcOutcome out = calc.Calculate(inputs);
    ASSERT_FALSE(out.refusal) << Describe(k) << ": refused with " << *out.refusal;
    const std::string list = Joined(out.lines);
    const DewResult& solve = calc.Solve();
    EXPECT_LE(solve.passes, calc.Dew.maxPasses) << Describe(k);
    EXPECT_EQ(out.lines.back(), "OK") << Describe(k) << list;
    if (!solve.converged()) {
      reported = true;
      EXPECT_TRUE(Listed(out.lines, "No dew point found for the vapour")) << Describe(k) << list;
      return;
    }
    ASSERT_TRUE(AllFinite(state, {&state.LiqVolFrac, &state.LiqMolFrac, &state.PureVapPress, &state.Gamma,
                                  &state.VapPartPress, &state.VapMolFrac, &state.VapVolFrac}) &&
                state.SysTemp > 0 && std::isfinite(state.SysTemp))
        << Describe(k) << ": converged to values that are not finite" << list;
    EXPECT_EQ(FractionFault(state), "") << Describe(k) << list;
    // The droplet's partial pressures add up to the pressure, to the solver's tolerance.
    const double deviation = std::abs(Sum(state, state.VapPartPress) / state.SysPress - 1);
    EXPECT_LT(deviation, 1e-9) << Describe(k) << list;
  });
}

// The case's first two compounds at its temperature: every row has a bubble pressure
// whose vapour fractions sum to one, or the list says how many have none; each
// azeotrope found has y1 = x1 at a finite pressure.
TEST_F(RobustnessSweep, BinaryAtTemperature) {
  firstCompounds_ = 2;
  Sweep(Calculation::BinVLE, "BinVLE", [&](const SweepCase& k, bool& reported) {
    BinVLECalculator calc(state, grid);
    BinVLEInputs inputs = BinVLEInputs::Defaults();
    calc.Activate(inputs);
    inputs.constant = BinVLEConstant::Temperature;
    inputs.temperature = k.temperature;
    ASSERT_FALSE(BinVLECalculator::LeaveTemperature(k.temperature)) << Describe(k);
    const BinVLEOutcome out = calc.Calculate(inputs);
    const std::string list = Joined(out.lines);
    const AzeotropeSearch& azeotropes = calc.Azeotropes();
    const size_t closing =
        out.lines.size() - calc.LiquidRanges().size() - azeotropes.found.size() - azeotropes.failures.size() - 1;
    if (azeotropes.failures.empty()) {
      EXPECT_EQ(out.lines.at(closing), "OK") << Describe(k) << list;
    }
    const BinVLEData& d = calc.Data();
    for (const Azeotrope& a : azeotropes.found) {
      ASSERT_TRUE(a.x1Volume > 0 && a.x1Volume < 1 && std::isfinite(a.pressure) && a.pressure > 0)
          << Describe(k) << list;
      const BinaryBubblePoint at = BinaryBubblePressure(calc.State())(a.x1Volume);
      EXPECT_NEAR(at.y1Mole, at.x1Mole, 1e-9) << Describe(k) << list;
      EXPECT_TRUE(a.kind == AzeotropeKind::MaximumPressure || a.kind == AzeotropeKind::MinimumPressure);
    }
    if (!azeotropes.failures.empty()) {
      reported = true;
      EXPECT_TRUE(Listed(out.lines, "No bubble pressure found for the azeotrope")) << Describe(k) << list;
      EXPECT_FALSE(out.complete) << Describe(k) << list;
    }
    int without = 0;
    for (int i = 1; i <= BinVLEData::kPoints; ++i) {
      if (!std::isfinite(d(i, 1))) {
        ++without;
        continue;
      }
      EXPECT_GT(d(i, 1), 0) << Describe(k) << ": point " << i;
      for (int base : {4, 7, 8})
        EXPECT_NEAR(d(i, base) + d(i, base + 6), 1, kSumTolerance)
            << Describe(k) << ": point " << i << ", column " << base;
    }
    EXPECT_EQ(out.notConverged, without) << Describe(k) << list;
    if (without > 0) {
      reported = true;
      EXPECT_TRUE(Listed(out.lines, "No bubble pressure found for " + std::to_string(without) + " of the 201 points"))
          << Describe(k) << list;
    }
  });
}

// The step table of a shot whose bubble points were all found: finite, the pot's
// fractions non-negative, every composition summing to one. "" when it holds.
std::string StepTableFault(const DistillIntegration& shot, int n) {
  const DistillTable& t = shot.StepTable;
  for (int b = 0; b <= shot.NumSteps; ++b) {
    const std::string row = "row " + std::to_string(b) + ": ";
    for (int c = DistillTable::kFirstCol; c <= t.LastCol(); ++c)
      if (!std::isfinite(t(b, c))) return row + "column " + std::to_string(c) + " is not finite";
    for (int i = 1; i <= n; ++i)
      if (t(b, i) < 0) return row + "pot fraction " + std::to_string(i) + " is " + Fixed(t(b, i), 12);
    // Row 0's cumulative distillate is the carried-over one, none before the first shot.
    for (int part = 0; part < (b == 0 ? 2 : 3); ++part) {
      double sum = 0;
      for (int i = 1; i <= n; ++i) sum += t(b, part * n + i);
      if (!(std::abs(sum - 1) <= kSumTolerance))
        return row +
               (part == 0   ? "pot"
                : part == 1 ? "distillate"
                            : "cumulative distillate") +
               " fractions sum to " + Fixed(sum, 12);
    }
  }
  return {};
}

TEST_F(RobustnessSweep, DistillationShot) {
  Sweep(Calculation::Distill, "Distill", [&](const SweepCase& k, bool& reported) {
    DistillCalculator calc(state);
    const int n = state.NumCmpds;
    ASSERT_TRUE(calc.SetText(DistillField::Pressure, 0, k.pressure));
    ASSERT_TRUE(calc.SetText(DistillField::StepVolume, 0, k.stepVol));
    ASSERT_TRUE(calc.SetText(DistillField::CaptureStepVolume, 0, k.stepVol));
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(calc.SetText(DistillField::InitialCharge, i, k.volumes[static_cast<size_t>(i)]));
    ASSERT_TRUE(calc.SetText(DistillField::FinalVolume, 0, k.finalTotal));
    for (DistillField f : {DistillField::Pressure, DistillField::StepVolume, DistillField::FinalVolume})
      ASSERT_FALSE(calc.LeaveField(f, 0)) << Describe(k);

    const DistillShotOutcome out = calc.Shot(0);
    ASSERT_FALSE(out.refusal) << Describe(k) << ": refused with " << *out.refusal;
    ASSERT_TRUE(out.ran) << Describe(k);
    const DistillIntegration& shot = calc.Integration();
    // The step volume leaves a remainder of the span: one shorter step ends the shot.
    ASSERT_EQ(shot.NumSteps, k.steps + 1) << Describe(k);
    const std::string list = Joined(out.lines);
    EXPECT_EQ(out.lines.back() == "OK", out.notConverged == 0) << Describe(k) << list;
    if (out.notConverged > 0) {
      reported = true;
      EXPECT_TRUE(Listed(out.lines, "No bubble point found for the Initial shot")) << Describe(k) << list;
      return;
    }
    EXPECT_EQ(StepTableFault(shot, n), "") << Describe(k) << list;
    for (int i = 0; i < n; ++i) EXPECT_NE(calc.Labels().finalPot[0][static_cast<size_t>(i)], "") << Describe(k);
  });
}

}  // namespace
}  // namespace morvath
