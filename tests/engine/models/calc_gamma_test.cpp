#include <gtest/gtest.h>

#include <cmath>

#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

constexpr double kMarker = 7.5;

class CalcGammaTest : public ::testing::Test {
protected:
  void SetUp() override {
    s = testdata::MakeState({"Ethanol", "Water"}, "Ideal");
    ASSERT_EQ(models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet()), std::nullopt);
    ASSERT_EQ(models.nrtl.SetupNrtl(s.Cmpds, 2, testdata::LoadNrtlSheet()), std::nullopt);
    s.LiqMolFrac = {0, 0.3, 0.7};
    s.SysTemp = 350;
    s.Gamma.fill(kMarker);
  }
  ActivityModels models;
  MixtureState s;
};

TEST_F(CalcGammaTest, DispatchesOnTheExactModelText) {
  s.Models = &models;
  for (const char* other : {"ideal", "Unifac", "NRTL ", "", "Wilson"}) {
    s.ThermoModel = other;
    EXPECT_FALSE(CalcGamma(s)) << other;
    EXPECT_TRUE(std::isnan(s.Gamma[1])) << other;
    EXPECT_TRUE(std::isnan(s.Gamma[2])) << other;
    EXPECT_EQ(s.Gamma[3], kMarker) << other;  // beyond NumCmpds
  }
  s.ThermoModel = "Ideal";
  EXPECT_TRUE(CalcGamma(s));
  EXPECT_EQ(s.Gamma[1], 1.0);
  EXPECT_EQ(s.Gamma[2], 1.0);

  CmpdArray x = s.LiqMolFrac, expected{};
  s.ThermoModel = "NRTL";
  CalcGamma(s);
  models.nrtl.NrtlGamma(x, 350, expected);
  EXPECT_EQ(s.Gamma, expected);

  s.ThermoModel = "UNIFAC";
  CalcGamma(s);
  models.unifac.UnifacGamma(x, 350, expected);
  EXPECT_EQ(s.Gamma, expected);
  EXPECT_GT(s.Gamma[1], 1.0);
}

TEST_F(CalcGammaTest, WithoutPreparedModelsGammaIsNotANumber) {
  for (const char* model : {"UNIFAC", "NRTL"}) {
    s.ThermoModel = model;
    EXPECT_FALSE(CalcGamma(s)) << model;
    EXPECT_TRUE(std::isnan(s.Gamma[1])) << model;
  }
  s.ThermoModel = "Ideal";
  EXPECT_TRUE(CalcGamma(s));  // needs no prepared model
  EXPECT_EQ(s.Gamma[1], 1.0);
}

TEST(ActivityModelNames, RoundTrip) {
  for (ActivityModel m : {ActivityModel::Ideal, ActivityModel::Unifac, ActivityModel::Nrtl})
    EXPECT_EQ(ActivityModelNamed(ActivityModelName(m)), m);
  EXPECT_EQ(ActivityModelNamed("Unifac"), std::nullopt);
}

TEST_F(CalcGammaTest, UnifacWritesTheZeroSubstituteIntoTheState) {
  s.Models = &models;
  s.LiqMolFrac = {0, 0, 1};
  s.ThermoModel = "NRTL";
  CalcGamma(s);
  EXPECT_EQ(s.LiqMolFrac[1], 0.0);
  s.ThermoModel = "UNIFAC";
  CalcGamma(s);
  EXPECT_EQ(s.LiqMolFrac[1], 1e-100);
  EXPECT_TRUE(std::isfinite(s.Gamma[1]));
}

}  // namespace
}  // namespace morvath
