#include <gtest/gtest.h>

#include <cmath>

#include "engine/activity_models.h"
#include "engine/mixture_pipeline.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// Prefilled into Gamma so that entries left unwritten can be told from computed ones.
constexpr double kMarker = 7.5;

class CalcGammaTest : public ::testing::Test {
protected:
  void SetUp() override {
    s = testdata::MakeState({"Ethanol", "Water"}, "Ideal");
    ASSERT_EQ(models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet()), "");
    ASSERT_EQ(models.nrtl.SetupNrtl(s.Cmpds, 2, testdata::LoadNrtlSheet()), "");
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
    CalcGamma(s);
    EXPECT_EQ(s.Gamma[1], kMarker) << other;
  }
  s.ThermoModel = "Ideal";
  CalcGamma(s);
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

TEST_F(CalcGammaTest, WithoutPreparedModelsGammaStays) {
  for (const char* model : {"UNIFAC", "NRTL"}) {
    s.ThermoModel = model;
    CalcGamma(s);
    EXPECT_EQ(s.Gamma[1], kMarker) << model;
  }
}

TEST_F(CalcGammaTest, UnifacWritesTheZeroSubstituteIntoTheState) {
  s.Models = &models;
  // NRTL has to run first: it leaves the zero alone, whereas UNIFAC overwrites it in the state.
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
