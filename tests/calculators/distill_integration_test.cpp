#include "calculators/distill_integration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "distill_test_state.h"
#include "engine/mixture_pipeline.h"

namespace morvath {
namespace {

using test::PreparedMixture;

// Two solves of one liquid agree within the solver's pressure tolerance of 0.5 %:
// about 0.15 K for these liquids near their boiling points.
constexpr double kSameBubbleTemp = 0.2;

// Sets the pot of a fresh run as the calculator does before its first shot.
void StartRun(DistillIntegration& d, MixtureState& s, std::initializer_list<double> volumes, double finalVol,
              double stepVol) {
  int i = 0;
  double total = 0;
  for (double v : volumes) {
    s.LiqVol[++i] = v;
    total += v;
  }
  s.SysPress = 760;
  s.SysTemp = kShotStartTemp;
  CalcLiqVolFrac(s);
  d.ResizeDistillArrays();
  d.DistVol = 0;
  d.InitVol = total;
  d.FinalVol = finalVol;
  d.StepVol = stepVol;
}

double PotSum(const DistillTable& t, int row, int n, int firstCol) {
  double sum = 0;
  for (int i = 1; i <= n; ++i) sum += t(row, firstCol + i - 1);
  return sum;
}

TEST(DistillShot, StepCountAndVolumesOfTheShot) {
  struct Case {
    double finalVol;
    int steps;
    double stepFrac;
    double lastStep;  // litres
  };
  // 10 -> 2 in steps of 1: 8 whole steps. 10 -> 2.5: 7 whole steps and one of 0.5 litres,
  // so the pot ends at 2.5 and 7.5 litres are distilled.
  for (const Case c : {Case{2, 8, 1.0 / 8, 1}, Case{2.5, 8, 1 / 7.5, 0.5}}) {
    PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
    DistillIntegration d;
    StartRun(d, m.state, {5, 5}, c.finalVol, 1);
    const DistillShotResult r = d.DistillShot(m.state);
    ASSERT_TRUE(r.integrated);
    EXPECT_EQ(d.NumSteps, c.steps);
    EXPECT_DOUBLE_EQ(d.StepFrac, c.stepFrac);
    EXPECT_DOUBLE_EQ(d.ShotVolRatio, 10 / (10 - c.finalVol));
    EXPECT_EQ(d.StepTable.FirstRow(), 0);
    EXPECT_EQ(d.StepTable.LastRow(), c.steps);
    EXPECT_EQ(d.StepTable.LastCol(), 6);
    EXPECT_EQ(d.StepTable(c.steps, 0), c.finalVol);
    EXPECT_DOUBLE_EQ(d.StepTable(c.steps - 1, 0) - d.StepTable(c.steps, 0), c.lastStep);
    constexpr int kDist = DistillTable::kDistVolCol;
    EXPECT_DOUBLE_EQ(d.StepTable(c.steps, kDist) - d.StepTable(0, kDist), 10 - c.finalVol);
    // Four per step, the starting liquid and the final pot.
    EXPECT_EQ(r.evaluations, 4 * c.steps + 2);
    EXPECT_EQ(r.notConverged, 0);
    EXPECT_DOUBLE_EQ(d.DistVol, 10 - c.finalVol);
    EXPECT_EQ(d.RowSolved, std::vector<bool>(static_cast<size_t>(c.steps) + 1, true));
  }
}

TEST(DistillShot, LastRowHoldsTheBubblePointOfTheFinalPot) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillIntegration d;
  StartRun(d, m.state, {5, 5}, 4, 1);
  ASSERT_TRUE(d.DistillShot(m.state).integrated);
  const DistillTable& t = d.StepTable;
  MixtureState pot = m.state;
  for (int i = 1; i <= 2; ++i) pot.LiqVolFrac[i] = t(d.NumSteps, t.PotFracCol(i));
  pot.SysTemp = kShotStartTemp;
  ASSERT_TRUE(SolveBubbleTemp(pot).converged());
  EXPECT_NEAR(t(d.NumSteps, DistillTable::kPotTempCol), pot.SysTemp - 273.15, kSameBubbleTemp);
  EXPECT_NEAR(t(d.NumSteps, DistillTable::kPotTempCol), 90.2, 0.2);
  // The rows before keep the temperature of the step's first evaluation.
  EXPECT_NEAR(t(0, DistillTable::kPotTempCol), t(1, DistillTable::kPotTempCol), kSameBubbleTemp);
}

TEST(DistillShot, BalancesOfTheFirstShot) {
  PreparedMixture m({"Ethanol", "Water", "Methanol"}, ActivityModel::Unifac);
  DistillIntegration d;
  StartRun(d, m.state, {3, 5, 2}, 2, 1);
  ASSERT_TRUE(d.DistillShot(m.state).integrated);
  const DistillTable& t = d.StepTable;
  const int n = 3;
  for (int row = 0; row <= d.NumSteps; ++row) {
    EXPECT_NEAR(PotSum(t, row, n, 1), 1.0, 1e-12) << "pot, row " << row;
    EXPECT_DOUBLE_EQ(t(row, DistillTable::kPressureCol), 760);
    if (row > 0) {
      EXPECT_NEAR(PotSum(t, row, n, n + 1), 1.0, 1e-9) << "differential, row " << row;
    }
  }
  // Row 0 holds the starting liquid and its first vapour; nothing is distilled yet.
  EXPECT_DOUBLE_EQ(t(0, 1), 0.3);
  EXPECT_DOUBLE_EQ(t(0, 0), 10);
  EXPECT_DOUBLE_EQ(t(0, DistillTable::kDistVolCol), 0);
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(t(0, 2 * n + i), 0.0);
    EXPECT_DOUBLE_EQ(t(1, 2 * n + i), t(1, n + i));
  }
  // A row's temperature is that of the pot at the start of its step: rows 0 and 1 hold
  // the same liquid, solved twice within the solver's 0.5 % pressure tolerance.
  EXPECT_NEAR(t(0, DistillTable::kPotTempCol), t(1, DistillTable::kPotTempCol), kSameBubbleTemp);
  // The lightest compounds leave first: methanol and ethanol deplete, the pot heats up.
  EXPECT_LT(t(d.NumSteps, 3), t(0, 3));
  EXPECT_GT(t(d.NumSteps, DistillTable::kPotTempCol), t(0, DistillTable::kPotTempCol));
  EXPECT_GT(t(0, n + 3), t(0, 3));
}

TEST(DistillShot, OneCompoundStaysPure) {
  PreparedMixture m({"Toluene"}, ActivityModel::Unifac);
  DistillIntegration d;
  StartRun(d, m.state, {4}, 1, 0.5);
  ASSERT_TRUE(d.DistillShot(m.state).integrated);
  const DistillTable& t = d.StepTable;
  ASSERT_EQ(d.NumSteps, 6);
  for (int row = 0; row <= d.NumSteps; ++row) {
    EXPECT_DOUBLE_EQ(t(row, 1), 1.0) << row;
    EXPECT_NEAR(t(row, DistillTable::kPotTempCol), t(0, DistillTable::kPotTempCol), kSameBubbleTemp) << row;
    if (row > 0) {
      EXPECT_NEAR(t(row, 2), 1.0, 1e-12) << row;
      EXPECT_NEAR(t(row, 3), 1.0, 1e-12) << row;
    }
  }
}

TEST(DistillShot, FourthOrderAccuracyOfTheSteps) {
  // The pot at the end of the shot from 8 steps against 4000: the classical weights
  // keep the coarse result within the h^4 error; a first-order rule would miss by
  // about 1e-2 here.
  auto finalEthanol = [](double stepVol) {
    PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Ideal);
    DistillIntegration d;
    StartRun(d, m.state, {5, 5}, 2, stepVol);
    d.DistillShot(m.state);
    return d.StepTable(d.NumSteps, 1);
  };
  EXPECT_NEAR(finalEthanol(1), finalEthanol(0.002), 2e-4);
}

TEST(DistillShot, LaterShotCarriesTheRunOn) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillIntegration d;
  StartRun(d, m.state, {5, 5}, 4, 1);
  ASSERT_TRUE(d.DistillShot(m.state).integrated);
  const double distilled = d.DistVol;
  const CmpdArray cum = d.CumDistFrac;
  // Fresh water into the pot, distilled down again.
  m.state.LiqVol[1] = 4 * d.StepTable(d.NumSteps, 1);
  m.state.LiqVol[2] = 4 * d.StepTable(d.NumSteps, 2) + 2;
  CalcLiqVolFrac(m.state);
  m.state.SysTemp = kShotStartTemp;
  d.InitVol = 6;
  d.FinalVol = 3;
  ASSERT_TRUE(d.DistillShot(m.state).integrated);
  const DistillTable& t = d.StepTable;
  EXPECT_DOUBLE_EQ(t(0, DistillTable::kDistVolCol), distilled);
  EXPECT_DOUBLE_EQ(t(0, 5), cum[1]);
  EXPECT_DOUBLE_EQ(t(0, 6), cum[2]);
  EXPECT_DOUBLE_EQ(d.DistVol, distilled + 3);
  EXPECT_NEAR(d.CumDistFrac[1] + d.CumDistFrac[2], 1.0, 1e-9);
  // The cumulative distillate is the volume-weighted mix of both shots' distillates.
  EXPECT_DOUBLE_EQ(t(1, 5), (distilled * cum[1] + 1 * t(1, 3)) / (distilled + 1));
}

TEST(DistillShot, ExhaustedCompoundKeepsThePotPhysical) {
  // With 1-litre steps the ethanol runs out before the pot reaches 2 litres: the
  // Runge-Kutta stages overshoot below zero unless the fractions are clamped.
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillIntegration d;
  StartRun(d, m.state, {3, 7}, 2, 1);
  const DistillShotResult r = d.DistillShot(m.state);
  ASSERT_TRUE(r.integrated);
  EXPECT_EQ(r.notConverged, 0) << r.firstFailure;
  EXPECT_GT(r.clampedFractions, 0);
  const DistillTable& t = d.StepTable;
  for (int row = 0; row <= d.NumSteps; ++row) {
    for (int col = DistillTable::kFirstCol; col <= t.LastCol(); ++col)
      EXPECT_TRUE(std::isfinite(t(row, col))) << row << ", " << col;
    EXPECT_GE(t(row, 1), 0.0);
    EXPECT_NEAR(t(row, 1) + t(row, 2), 1.0, 1e-12);
  }
  EXPECT_LT(t(d.NumSteps, DistillTable::kPotTempCol), 101.0);
}

TEST(DistillShot, RefusesShotsOutsideTheStepCount) {
  struct Case {
    double initVol, finalVol, stepVol;
  };
  for (const Case c : {Case{10, 9.5, 1}, Case{10, 2, 8.0 / 32768}, Case{10, 2, 0}, Case{10, 2, -1}}) {
    PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
    DistillIntegration d;
    StartRun(d, m.state, {5, 5}, c.finalVol, c.stepVol);
    d.DistVol = 1.5;
    const DistillShotResult r = d.DistillShot(m.state);
    EXPECT_FALSE(r.integrated) << c.stepVol;
    EXPECT_TRUE(r.refusal.has_value());
    EXPECT_EQ(r.evaluations, 0);
    EXPECT_EQ(d.DistVol, 1.5);
    EXPECT_EQ(d.StepTable.RowCount(), 0);
  }
  EXPECT_EQ(ShotStepCount(10, 2, 8.0 / 32767), 32767);
  EXPECT_EQ(ShotStepCount(10, 2, 0.001), 8000);
}

TEST(DistillShot, CountsBubblePointsThatDoNotConverge) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillIntegration d;
  d.Bubble.maxInnerPasses = 1;
  StartRun(d, m.state, {5, 5}, 2, 1);
  const DistillShotResult r = d.DistillShot(m.state);
  ASSERT_TRUE(r.integrated);
  EXPECT_EQ(r.evaluations, 34);
  EXPECT_GT(r.notConverged, 0);
  EXPECT_EQ(r.firstFailedStep, 0);
  EXPECT_NE(r.firstFailure.find("pass limit"), std::string::npos);
  EXPECT_EQ(d.NumSteps, 8);
  EXPECT_FALSE(d.RowSolved[0]);
}

}  // namespace
}  // namespace morvath
