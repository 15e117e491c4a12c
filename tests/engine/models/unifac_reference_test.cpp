// UnifacGamma takes shortcuts (Psi per main-group pair, pure-compound terms over each
// compound's own groups, both kept for the last temperature). Each result must equal, to
// the bit, the plain evaluation over every pair of present groups written out below.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/models/unifac_model.h"
#include "engine/models/unifac_tables.h"
#include "support/compound_data.h"
#include "unifac_test_sheet.h"

namespace morvath {
namespace {

// The UNIFAC equations term by term, in the order of summation of the model's set-up
// data: every group pair, every group of every pure compound.
CmpdArray ReferenceGamma(const UnifacModel& m, CmpdArray x, double T) {
  const int n = m.NumCmpds();
  const int G = m.NumGroups();
  for (int i = 1; i <= n; ++i)
    if (x[i] == 0.0) x[i] = 1e-100;
  std::vector<double> Q(G + 1);
  for (int k = 1; k <= G; ++k) Q[k] = UnifacSubgroups[m.GroupSubgroup(k)].Q;

  double sumXQ = 0, sumXR = 0, sumXL = 0;
  for (int k = 1; k <= n; ++k) sumXQ += x[k] * m.CmpdQ(k);
  for (int k = 1; k <= n; ++k) sumXR += x[k] * m.CmpdR(k);
  for (int k = 1; k <= n; ++k) sumXL += x[k] * m.CmpdL(k);

  std::vector<std::vector<double>> psi(G + 1, std::vector<double>(G + 1));
  for (int a = 1; a <= G; ++a)
    for (int b = 1; b <= G; ++b) psi[a][b] = std::exp(-m.GroupInteract(a, b) / T);
  const auto lnGroupGamma = [&](const std::vector<double>& theta) {
    std::vector<double> columnSum(G + 1), ln(G + 1);
    for (int b = 1; b <= G; ++b) {
      double s = 0;
      for (int p = 1; p <= G; ++p) s += theta[p] * psi[p][b];
      columnSum[b] = s;
    }
    for (int k = 1; k <= G; ++k) {
      double s = 0;
      for (int b = 1; b <= G; ++b) s += theta[b] * psi[k][b] / columnSum[b];
      ln[k] = Q[k] * ((1.0 - std::log(columnSum[k])) - s);
    }
    return ln;
  };

  std::vector<double> X(G + 1), theta(G + 1);
  double sumNuX = 0;
  for (int k = 1; k <= G; ++k) {
    double s = 0;
    for (int i = 1; i <= n; ++i) s += m.GroupCount(i, k) * x[i];
    X[k] = s;
    sumNuX += s;
  }
  for (int k = 1; k <= G; ++k) X[k] = X[k] / sumNuX;
  double sumQX = 0;
  for (int k = 1; k <= G; ++k) sumQX += Q[k] * X[k];
  for (int k = 1; k <= G; ++k) theta[k] = Q[k] * X[k] / sumQX;
  const std::vector<double> lnMix = lnGroupGamma(theta);

  CmpdArray gamma{};
  for (int i = 1; i <= n; ++i) {
    const double thetaI = x[i] * m.CmpdQ(i) / sumXQ;
    const double phi = x[i] * m.CmpdR(i) / sumXR;
    const double lnC =
        std::log(phi / x[i]) + 5.0 * m.CmpdQ(i) * std::log(thetaI / phi) + m.CmpdL(i) - (phi / x[i]) * sumXL;
    std::vector<double> pureTheta(G + 1);
    for (int k = 1; k <= G; ++k) pureTheta[k] = m.PureGroupTheta(i, k);
    const std::vector<double> lnPure = lnGroupGamma(pureTheta);
    double lnR = 0;
    for (int k = 1; k <= G; ++k) lnR += m.GroupCount(i, k) * (lnMix[k] - lnPure[k]);
    gamma[i] = std::exp(lnC + lnR);
  }
  return gamma;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

void ExpectSameAsReference(UnifacModel& model, const CmpdArray& x, double T) {
  const CmpdArray expected = ReferenceGamma(model, x, T);
  CmpdArray in = x, gamma{};
  model.UnifacGamma(in, T, gamma);
  for (int i = 1; i <= model.NumCmpds(); ++i)
    ASSERT_TRUE(SameBits(gamma[i], expected[i]))
        << "compound " << i << " at T = " << T << ": " << gamma[i] << " against " << expected[i];
}

CmpdArray RandomComposition(std::mt19937_64& rng, int n) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  CmpdArray x{};
  double sum = 0;
  for (int i = 1; i <= n; ++i) {
    const double pick = u(rng);
    // Some exact zeros (the 1e-100 substitute) and traces as a distillation leaves them.
    x[i] = pick < 0.1 ? 0.0 : pick < 0.2 ? std::pow(10.0, -300 * u(rng)) : u(rng);
    sum += x[i];
  }
  if (sum > 0)
    for (int i = 1; i <= n; ++i) x[i] /= sum;
  return x;
}

// Temperatures the solvers reach: ordinary ones, each met twice in a row (the second
// call reuses what the first kept), and the extremes of a solve that runs away, where
// Psi leaves the range of the shortcuts or is not defined.
std::vector<double> Temperatures(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(150.0, 650.0);
  std::vector<double> t;
  for (int k = 0; k < 150; ++k) {
    const double T = u(rng);
    t.push_back(T);
    t.push_back(T);
    t.push_back(std::nextafter(T, 1e9));
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double T : {30.0, 8.0, 1.0, 1e-3, 1e-300, 0.0, -0.0, -1.0, -300.0, 1e6, 1e300, inf, -inf,
                   std::numeric_limits<double>::quiet_NaN(), 350.0, 350.0})
    t.push_back(T);
  return t;
}

class UnifacAgainstReference : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UnifacAgainstReference, EveryResultIsBitIdentical) {
  const std::vector<std::string>& names = GetParam();
  CmpdList cmpds{};
  for (size_t i = 0; i < names.size(); ++i) cmpds[i + 1] = testdata::LoadCmpd(names[i]);
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(cmpds, static_cast<int>(names.size()), testdata::LoadUnifacSheet()), std::nullopt);
  std::mt19937_64 rng(20261220);
  // Each temperature starts with the composition the last one ended with, as a solve
  // holds its liquid while the temperature moves.
  CmpdArray held = RandomComposition(rng, model.NumCmpds());
  for (double T : Temperatures(rng)) {
    ExpectSameAsReference(model, held, T);
    for (int k = 0; k < 3; ++k) ExpectSameAsReference(model, RandomComposition(rng, model.NumCmpds()), T);
    held = RandomComposition(rng, model.NumCmpds());
    ExpectSameAsReference(model, held, T);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Mixtures, UnifacAgainstReference,
                         ::testing::Values(std::vector<std::string>{"Ethanol", "Water"},
                                           // Near 1 K Psi(CH2 group, H2O) underflows: 0 / 0 in pure hexane.
                                           std::vector<std::string>{"n-Hexane", "Water"},
                                           std::vector<std::string>{"Acetone", "Methanol", "Water"},
                                           // 13 subgroups, a missing interaction, and the surface-less C of MTBE.
                                           std::vector<std::string>{"Ethanol", "Water", "Styrene", "Trichloroethylene",
                                                                    "Diisopropyl ether", "Methyl tert-butyl ether"},
                                           std::vector<std::string>{"Isooctane", "Benzene", "Acetic acid",
                                                                    "Acetonitrile"},
                                           std::vector<std::string>{"Chloroform"}));

// Very large counts give the smallest surface fractions a sheet allows.
TEST(UnifacAgainstReference, LargeCountsAndADuplicateCompound) {
  const test::SheetCompound heavy{"Heavy", {{1, 32767}, {2, 1}, {15, 1}, {4, 7}}};
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(test::Select({"Heavy", "Water", "Heavy"}), 3,
                              test::MakeUnifacSheet({heavy, test::kWater})),
            std::nullopt);
  std::mt19937_64 rng(7);
  for (double T : Temperatures(rng)) {
    ExpectSameAsReference(model, RandomComposition(rng, 3), T);
    if (HasFatalFailure()) return;
  }
}

// Fractions no solver should pass, negative or not finite, still give what the plain
// evaluation gives (NaN for every compound, not only for those sharing a group), and
// the calls after them are not misled by what such a call left behind.
TEST(UnifacAgainstReference, FractionsOutsideZeroToOne) {
  CmpdList cmpds{};
  int n = 0;
  for (const char* name : {"Ethanol", "Water", "Styrene", "Methyl tert-butyl ether"})
    cmpds[++n] = testdata::LoadCmpd(name);
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(cmpds, n, testdata::LoadUnifacSheet()), std::nullopt);
  const double inf = std::numeric_limits<double>::infinity();
  for (const CmpdArray& x :
       {CmpdArray{0, -0.5, 0.5, 0.5, 0.5}, CmpdArray{0, 0.2, -0.9, 0.9, 0.8}, CmpdArray{0, 0.1, 0.1, -3, 0.1},
        CmpdArray{0, inf, 0.5, 0.1, 0.1}, CmpdArray{0, 0.3, std::numeric_limits<double>::quiet_NaN(), 0.3, 0.3},
        CmpdArray{0, 1e308, 1e308, 1e308, 1e308}}) {
    // An ordinary composition before and after each, and once after a temperature
    // outside the range of the shortcuts.
    const CmpdArray ordinary{0, 0.1, 0.2, 0.3, 0.4};
    ExpectSameAsReference(model, ordinary, 340);
    ExpectSameAsReference(model, x, 340);
    ExpectSameAsReference(model, x, 341);
    ExpectSameAsReference(model, ordinary, 341);
    ExpectSameAsReference(model, CmpdArray{0, 0.4, 0.3, 0.2, 0.1}, 1.0);
    ExpectSameAsReference(model, ordinary, 340);
  }
}

// A new set-up forgets what was kept for the last temperature.
TEST(UnifacAgainstReference, ANewSetUpAtTheSameTemperature) {
  UnifacModel model;
  const CellTable sheet = testdata::LoadUnifacSheet();
  const CmpdArray x{0, 0.25, 0.35, 0.4};
  for (const auto& names : {std::vector<std::string>{"Ethanol", "Water"},
                            {"Acetone", "Water"},
                            {"Acetone", "Chloroform", "Water"},
                            {"Ethanol", "Water"}}) {
    ASSERT_EQ(model.SetupUnifac(test::Select(names), static_cast<int>(names.size()), sheet), std::nullopt);
    ExpectSameAsReference(model, x, 350);
    ExpectSameAsReference(model, x, 350);
  }
}

}  // namespace
}  // namespace morvath
