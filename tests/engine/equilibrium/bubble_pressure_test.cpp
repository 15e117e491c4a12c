#include "engine/equilibrium/bubble_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/equilibrium/dew_point.h"
#include "engine/mixture_pipeline.h"
#include "model_mixture.h"

namespace morvath {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double AntoineRoot(const CmpdRecord& c, double mmHg) { return c.AntB / (c.AntA - std::log10(mmHg)) - c.AntC + 273.15; }

TEST(CalcBubblePress, IsTheSumOfThePartialPressuresAtTheTemperature) {
  testdata::ModelMixture m({"Ethanol", "Water"}, "NRTL");
  m.s.LiqVolFrac = {0, 0.4, 0.6};
  m.s.SysTemp = 350;
  ASSERT_EQ(CalcBubblePress(m.s), BubblePressStop::Computed);
  EXPECT_EQ(m.s.SysPress, m.s.VapPartPress[1] + m.s.VapPartPress[2]);
  EXPECT_EQ(m.s.SysTemp, 350);
  MixtureState steps = m.s;
  steps.SysPress = 1;
  CalcLiqMolFrac(steps);
  CalcPureVapPress(steps);
  CalcGamma(steps);
  CalcPartialPressures(steps);
  CalcVapMolFrac(steps);
  CalcVapVolFrac(steps);
  EXPECT_EQ(steps.VapVolFrac, m.s.VapVolFrac);
  EXPECT_EQ(steps.Gamma, m.s.Gamma);

  // A pure compound at its Antoine root gives the pressure back.
  testdata::ModelMixture water({"Water"}, "Ideal");
  water.s.LiqVolFrac[1] = 1;
  water.s.SysTemp = AntoineRoot(water.s.Cmpds[1], 500);
  ASSERT_EQ(CalcBubblePress(water.s), BubblePressStop::Computed);
  EXPECT_NEAR(water.s.SysPress, 500, 1e-9);

  struct Case {
    const char* what;
    int numCmpds;
    double T;
    CmpdArray liquid;
    BubblePressStop stop;
  };
  const Case cases[] = {
      {"no compounds", 0, 350, {0, 1, 1}, BubblePressStop::BadCompoundCount},
      {"absolute zero", 2, 0, {0, 1, 1}, BubblePressStop::BadTemperature},
      {"NaN temperature", 2, kNaN, {0, 1, 1}, BubblePressStop::BadTemperature},
      {"empty liquid", 2, 350, {0, 0, 0}, BubblePressStop::EmptyLiquid},
      {"at the Antoine pole", 2, 273.15 - 230.17, {0, 0, 1}, BubblePressStop::NotFinite},
  };
  for (const Case& c : cases) {
    testdata::ModelMixture k({"Ethanol", "Water"}, "Ideal");
    k.s.NumCmpds = c.numCmpds;
    k.s.SysTemp = c.T;
    k.s.LiqVolFrac = c.liquid;
    EXPECT_EQ(CalcBubblePress(k.s), c.stop) << c.what;
    EXPECT_EQ(k.s.SysPress, 760) << c.what;
    EXPECT_FALSE(std::string(BubblePressStopReason(c.stop)).empty()) << c.what;
  }
}

// Ethanol (1) / water (2), NRTL, at 75 C.
class IsothermalBinVLETest : public ::testing::Test {
protected:
  testdata::ModelMixture m{{"Ethanol", "Water"}, "NRTL"};
  BinVLEData table;
  static constexpr double kT = 273.15 + 75;
};

TEST_F(IsothermalBinVLETest, EachRowIsTheBubblePressureOfItsLiquid) {
  m.s.SysTemp = kT;
  const IsothermalBinVLEResult r = CalcBinVLEAtTemperature(m.s, table);
  EXPECT_EQ(r.notComputed, 0);
  EXPECT_EQ(r.firstStop, BubblePressStop::Computed);
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    MixtureState p = m.s;
    p.LiqVolFrac = {0, 0.005 * (i - 1), 1 - 0.005 * (i - 1)};
    p.SysTemp = kT;
    ASSERT_EQ(CalcBubblePress(p), BubblePressStop::Computed);
    ASSERT_EQ(table(i, 1), p.SysPress) << i;
    ASSERT_EQ(table(i, 2), kT - 273.15) << i;
    const double expected[12] = {p.LiqVolFrac[1], p.LiqMolFrac[1],   p.Gamma[1],      p.PureVapPress[1],
                                 p.VapMolFrac[1], p.VapVolFrac[1],   p.LiqVolFrac[2], p.LiqMolFrac[2],
                                 p.Gamma[2],      p.PureVapPress[2], p.VapMolFrac[2], p.VapVolFrac[2]};
    for (int c = 3; c <= 14; ++c) ASSERT_EQ(table(i, c), expected[c - 3]) << i << "," << c;
  }
  // The ends are the pure compounds at their vapour pressures, row 101 equal volumes.
  EXPECT_EQ(table(1, 3), 0.0);
  EXPECT_EQ(table(1, 7), 0.0);
  EXPECT_EQ(table(1, 1), table(1, 12));
  EXPECT_EQ(table(201, 9), 0.0);
  EXPECT_NEAR(table(201, 1), table(201, 6), 1e-9 * table(201, 6));
  EXPECT_EQ(table(101, 3), 0.5);
  EXPECT_EQ(m.s.LiqVolFrac[1], 1.0);  // the state is the last point's
}

// The minimum-boiling azeotrope is a maximum of the pressure, where the vapour's
// composition crosses the liquid's; each row's vapour condenses at that row's pressure
// at the table's temperature.
TEST_F(IsothermalBinVLETest, ThePressurePeaksWhereTheVapourCrossesTheLiquid) {
  m.s.SysTemp = kT;
  ASSERT_EQ(CalcBinVLEAtTemperature(m.s, table).notComputed, 0);
  int highest = 1, crossing = 0;
  for (int i = 2; i <= 200; ++i) {
    if (table(i, 1) > table(highest, 1)) highest = i;
    if (crossing == 0 && table(i, 7) < table(i, 4)) crossing = i;
  }
  ASSERT_GT(crossing, 0);
  EXPECT_LE(std::abs(highest - crossing), 1);
  EXPECT_GT(table(highest, 1), table(201, 1));
  for (int i : {21, 101, 181}) {
    MixtureState d = m.s;
    d.VapVolFrac = {0, table(i, 8), table(i, 14)};
    d.SysPress = table(i, 1);
    d.SysTemp = 298;
    ASSERT_TRUE(SolveDewTemp(d).converged()) << i;
    EXPECT_NEAR(d.SysTemp, kT, 1e-7) << i;
    EXPECT_NEAR(d.LiqVolFrac[1], table(i, 3), 1e-9) << i;
  }
}

TEST_F(IsothermalBinVLETest, PointsWithoutAPressureKeepOnlyTheirLiquidAndTemperature) {
  for (double T : {0.0, -1.0, kNaN}) {
    m.s.SysTemp = T;
    const IsothermalBinVLEResult r = CalcBinVLEAtTemperature(m.s, table);
    EXPECT_EQ(r.notComputed, BinVLEData::kPoints);
    EXPECT_EQ(r.firstStop, BubblePressStop::BadTemperature);
    EXPECT_EQ(table(101, 3), 0.5);
    EXPECT_EQ(table(101, 9), 0.5);
    for (int c : {1, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}) EXPECT_TRUE(std::isnan(table(101, c))) << c;
  }
  // At water's Antoine pole its vapour pressure is 0 or infinite: pure water has no
  // bubble pressure there, and every other point's is not finite either.
  m.s.SysTemp = 273.15 - 230.17;
  const IsothermalBinVLEResult pole = CalcBinVLEAtTemperature(m.s, table);
  EXPECT_GE(pole.notComputed, 1);
  EXPECT_EQ(pole.firstStop, BubblePressStop::NotFinite);
  EXPECT_TRUE(std::isnan(table(1, 1)));

  testdata::ModelMixture three({"Ethanol", "Water", "Methanol"}, "NRTL");
  three.s.SysTemp = kT;
  EXPECT_EQ(CalcBinVLEAtTemperature(three.s, table).firstStop, BubblePressStop::BadCompoundCount);
}

}  // namespace
}  // namespace morvath
