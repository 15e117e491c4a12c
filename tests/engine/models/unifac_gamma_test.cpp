// UNIFAC activity coefficients: a published value and identities every UNIFAC result
// must satisfy.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/models/unifac_model.h"
#include "unifac_test_sheet.h"

namespace morvath {
namespace {

using test::MakeUnifacSheet;
using test::Select;

UnifacModel Prepared(const std::vector<test::SheetCompound>& compounds) {
  std::vector<std::string> names;
  for (const auto& c : compounds) names.push_back(c.name);
  UnifacModel model;
  EXPECT_EQ(model.SetupUnifac(Select(names), static_cast<int>(names.size()), MakeUnifacSheet(compounds)), std::nullopt);
  return model;
}

// Smith, Van Ness & Abbott, Introduction to Chemical Engineering Thermodynamics, worked
// UNIFAC example: acetone (1) / n-pentane (2) at 307 K, x1 = 0.047, with acetone = CH3 +
// CH3CO and n-pentane = 2 CH3 + 3 CH2; the book gives r1 = 2.5735, q1 = 2.336,
// r2 = 3.8254, q2 = 3.316, gamma1 = 4.99 and gamma2 = 1.005.
TEST(UnifacGamma, AcetonePentaneTextbookExample) {
  UnifacModel model = Prepared({test::kAcetone, test::kPentane});
  EXPECT_NEAR(model.CmpdR(1), 2.5735, 1e-12);
  EXPECT_NEAR(model.CmpdQ(1), 2.336, 1e-12);
  EXPECT_NEAR(model.CmpdR(2), 3.8254, 1e-12);
  EXPECT_NEAR(model.CmpdQ(2), 3.316, 1e-12);

  CmpdArray x{0, 0.047, 0.953}, gamma{};
  model.UnifacGamma(x, 307, gamma);
  EXPECT_NEAR(gamma[1], 4.99, 0.005);
  EXPECT_NEAR(gamma[2], 1.005, 0.0005);
  EXPECT_EQ(x[1], 0.047);  // non-zero fractions are left as they are
}

TEST(UnifacGamma, PureCompoundIsIdealAtAnyTemperature) {
  for (const auto& cmpd : {test::kWater, test::kEthanol, test::kAcetone, test::kMethylFormate}) {
    UnifacModel model = Prepared({cmpd});
    for (double T : {250.0, 307.0, 373.15, 600.0}) {
      CmpdArray x{0, 1.0}, gamma{};
      model.UnifacGamma(x, T, gamma);
      EXPECT_NEAR(gamma[1], 1.0, 1e-14) << cmpd.name << " at " << T;
    }
  }
}

TEST(UnifacGamma, ZeroFractionBecomesTinyAndGivesInfiniteDilution) {
  UnifacModel model = Prepared({test::kEthanol, test::kWater});
  CmpdArray x{0, 0.0, 1.0}, gamma{};
  model.UnifacGamma(x, 350, gamma);
  EXPECT_EQ(x[1], 1e-100);
  EXPECT_EQ(x[2], 1.0);
  EXPECT_NEAR(gamma[2], 1.0, 1e-14);

  CmpdArray nearlyZero{0, 1e-12, 1.0 - 1e-12}, gammaDilute{};
  model.UnifacGamma(nearlyZero, 350, gammaDilute);
  ASSERT_TRUE(std::isfinite(gamma[1]));
  EXPECT_GT(gamma[1], 1.0);  // ethanol in water is positively non-ideal
  EXPECT_NEAR(gamma[1], gammaDilute[1], 1e-9 * gamma[1]);
}

// Gibbs-Duhem at constant T: sum_i x_i d(ln gamma_i) = 0 for every change of
// composition that keeps sum x = 1. Central differences along two directions.
TEST(UnifacGamma, GibbsDuhemForThreeCompounds) {
  UnifacModel model = Prepared({test::kEthanol, test::kWater, test::kAcetone});
  const double T = 330;
  const CmpdArray x0{0, 0.2, 0.5, 0.3};
  const double h = 1e-5;
  for (const CmpdArray& d : {CmpdArray{0, 1, -1, 0}, CmpdArray{0, 0.5, 0.5, -1}}) {
    CmpdArray xp{}, xm{}, gp{}, gm{}, g0{};
    for (int i = 1; i <= 3; ++i) {
      xp[i] = x0[i] + h * d[i];
      xm[i] = x0[i] - h * d[i];
    }
    model.UnifacGamma(xp, T, gp);
    model.UnifacGamma(xm, T, gm);
    CmpdArray x = x0;
    model.UnifacGamma(x, T, g0);
    double sum = 0, scale = 0;
    for (int i = 1; i <= 3; ++i) {
      const double term = x0[i] * (std::log(gp[i]) - std::log(gm[i])) / (2 * h);
      sum += term;
      scale += std::fabs(term);
    }
    EXPECT_GT(scale, 0.1);  // the mixture is far from ideal, so the identity is not trivial
    EXPECT_NEAR(sum, 0.0, 1e-7 * scale);
  }
}

}  // namespace
}  // namespace morvath
