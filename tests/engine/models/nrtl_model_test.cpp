#include "engine/models/nrtl_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/units.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

struct Row {
  std::string a, b;
  CellValue c3, c4, c5;
};

CellValue N(double v) { return CellValue::Number(v); }
CellValue T(const std::string& t) { return CellValue::Text(t); }

CellTable Sheet(const std::vector<Row>& rows) {
  CellTable t(static_cast<int>(rows.size()), 5);
  for (int r = 1; r <= t.rows(); ++r) {
    const Row& row = rows[r - 1];
    t.at(r, 1) = T(row.a);
    t.at(r, 2) = T(row.b);
    t.at(r, 3) = row.c3;
    t.at(r, 4) = row.c4;
    t.at(r, 5) = row.c5;
  }
  return t;
}

CmpdList Names(const std::vector<std::string>& names) {
  CmpdList list{};
  int i = 0;
  for (const std::string& n : names) list[++i].Name = n;
  return list;
}

NrtlModel Prepared(const std::vector<std::string>& names, const CellTable& sheet) {
  NrtlModel m;
  EXPECT_EQ(m.SetupNrtl(Names(names), static_cast<int>(names.size()), sheet), std::nullopt);
  return m;
}

CmpdArray Gamma(NrtlModel& m, const CmpdArray& x, double T) {
  CmpdArray g{};
  m.NrtlGamma(x, T, g);
  return g;
}

TEST(NrtlSetup, EitherOrderOfARowGivesTheSameParameters) {
  const NrtlModel ab = Prepared({"A", "B"}, Sheet({{"A", "B", N(300), N(-120), N(0.3)}}));
  const NrtlModel ba = Prepared({"A", "B"}, Sheet({{"B", "A", N(-120), N(300), N(0.3)}}));
  for (const NrtlModel* m : {&ab, &ba}) {
    EXPECT_EQ(m->NrtlB(1, 2), 300);
    EXPECT_EQ(m->NrtlB(2, 1), -120);
    EXPECT_EQ(m->NrtlAlpha(1, 2), 0.3);
    EXPECT_EQ(m->NrtlAlpha(2, 1), 0.3);
    EXPECT_EQ(m->NrtlB(1, 1), 0);
    EXPECT_EQ(m->NrtlMissing(2, 1), "");
  }
}

TEST(NrtlSetup, LastMatchingRowWinsFromRowOne) {
  // Row 1 is data, not a heading; the later (B, A) row overrides it.
  const NrtlModel m =
      Prepared({"A", "B"},
               Sheet({{"A", "B", N(1), N(2), N(0.1)}, {"C", "D", N(9), N(9), N(0.9)}, {"B", "A", N(3), N(4), N(0.2)}}));
  EXPECT_EQ(m.NrtlB(2, 1), 3);
  EXPECT_EQ(m.NrtlB(1, 2), 4);
  EXPECT_EQ(m.NrtlAlpha(1, 2), 0.2);
}

TEST(NrtlSetup, MissingPairsAreRecordedAndListedInPairOrder) {
  const NrtlModel m =
      Prepared({"Acetone", "Water", "Benzene"},
               Sheet({{"A", "B", T("bAB"), T("bBA"), T("alpha")}, {"Water", "Acetone", N(1325), N(814), N(0.57)}}));
  EXPECT_EQ(m.NrtlMissing(2, 1), "");
  EXPECT_EQ(m.NrtlMissing(3, 1), "Acetone/Benzene");
  EXPECT_EQ(m.NrtlMissing(3, 2), "Water/Benzene");
  EXPECT_EQ(m.NrtlB(3, 1), 0);
  EXPECT_EQ(m.NrtlAlpha(1, 3), 0);

  const NrtlModel none = Prepared({"P", "Q", "R"}, CellTable());
  EXPECT_EQ(NrtlWarningLines(none), (std::vector<std::string>{"Missing P/Q NRTL Binary Interaction Parameter",
                                                              "Missing P/R NRTL Binary Interaction Parameter",
                                                              "Missing Q/R NRTL Binary Interaction Parameter"}));
}

TEST(NrtlSetup, NonNumericParameterMakesThePairIdealAndIsReported) {
  const NrtlModel bad = Prepared({"A", "B", "C"}, Sheet({{"A", "B", N(1), N(2), N(0.3)},
                                                         {"B", "A", N(5), T("n/a"), N(0.3)},
                                                         {"A", "C", T("x"), N(2), N(0.3)},
                                                         {"C", "A", N(7), N(8), N(0.4)}}));
  // A/B: its last row cannot be read, so the earlier numbers are not used either.
  EXPECT_EQ(bad.NrtlB(1, 2), 0);
  EXPECT_EQ(bad.NrtlB(2, 1), 0);
  EXPECT_EQ(bad.NrtlAlpha(1, 2), 0);
  EXPECT_EQ(bad.NrtlNonNumeric(2, 1), "A/B");
  EXPECT_EQ(bad.NrtlMissing(2, 1), "");
  // A/C: a readable last row overrides the unreadable one before it.
  EXPECT_EQ(bad.NrtlB(3, 1), 7);
  EXPECT_EQ(bad.NrtlNonNumeric(3, 1), "");
  EXPECT_EQ(NrtlWarningLines(bad), (std::vector<std::string>{"Non-numeric NRTL Binary Interaction Parameter for A/B",
                                                             "Missing B/C NRTL Binary Interaction Parameter"}));
  CmpdArray x{0, 0.2, 0.3, 0.5};
  NrtlModel m = bad;
  const CmpdArray g = Gamma(m, x, 330);
  NrtlModel onlyAC = Prepared({"A", "B", "C"}, Sheet({{"C", "A", N(7), N(8), N(0.4)}}));
  const CmpdArray expected = Gamma(onlyAC, x, 330);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(g[i], expected[i]);
}

TEST(NrtlSetup, RefusesACountBeyondCapacity) {
  NrtlModel m;
  EXPECT_NE(m.SetupNrtl(Names({"A"}), kMaxCmpds + 1, CellTable()), std::nullopt);
  EXPECT_NE(m.SetupNrtl(Names({"A"}), -1, CellTable()), std::nullopt);
}

class NrtlGammaTest : public ::testing::Test {
protected:
  static constexpr double kR = 1.98721;
  CellTable sheet = testdata::LoadNrtlSheet();
};

TEST_F(NrtlGammaTest, SingleCompoundIsIdeal) {
  NrtlModel m = Prepared({"Water"}, sheet);
  EXPECT_TRUE(NrtlWarningLines(m).empty());
  const CmpdArray g = Gamma(m, {0, 1}, 350);
  EXPECT_EQ(g[1], 1.0);
}

// Limits of the binary NRTL equation (Renon & Prausnitz, AIChE J. 14 (1968) 135):
// x1 = 1 gives ln g1 = 0 and ln g2 = tau12 + tau21 G21.
TEST_F(NrtlGammaTest, InfiniteDilutionOfEthanolInWater) {
  NrtlModel m = Prepared({"Ethanol", "Water"}, sheet);
  const double T = 350;
  const double tau12 = -57.9601 / (kR * T), tau21 = 1241.7396 / (kR * T);
  const double g21 = std::exp(-0.2937 * tau21);
  const CmpdArray g = Gamma(m, {0, 1, 0}, T);
  EXPECT_NEAR(g[1], 1.0, 1e-15);
  EXPECT_NEAR(g[2], std::exp(tau12 + tau21 * g21), 1e-12);
  EXPECT_EQ(g[0], 0.0);
}

// Gibbs-Duhem at constant T: sum_i x_i d ln g_i = 0 along any composition change.
TEST_F(NrtlGammaTest, GibbsDuhemHolds) {
  struct Case {
    std::vector<std::string> names;
    CmpdArray x, direction;
  };
  const Case cases[] = {
      {{"Ethanol", "Water"}, {0, 0.3, 0.7}, {0, 1, -1}},
      {{"Methanol", "Ethanol", "Water", "Acetone"}, {0, 0.1, 0.2, 0.3, 0.4}, {0, 1, -0.2, -0.3, -0.5}},
  };
  const double h = 1e-6, T = 340;
  for (const Case& c : cases) {
    NrtlModel m = Prepared(c.names, sheet);
    EXPECT_TRUE(NrtlWarningLines(m).empty());
    CmpdArray up = c.x, down = c.x;
    for (int i = 1; i <= m.NumCmpds(); ++i) {
      up[i] += h * c.direction[i];
      down[i] -= h * c.direction[i];
    }
    const CmpdArray gUp = Gamma(m, up, T), gDown = Gamma(m, down, T);
    double sum = 0, scale = 0;
    for (int i = 1; i <= m.NumCmpds(); ++i) {
      const double d = (std::log(gUp[i]) - std::log(gDown[i])) / (2 * h);
      sum += c.x[i] * d;
      scale += std::abs(c.x[i] * d);
    }
    EXPECT_LT(std::abs(sum), 1e-7 * scale) << m.NumCmpds();
  }
}

// NrtlGamma keeps tau and G for the last temperature; every result must equal, to the
// bit, the equations evaluated afresh, at repeated and new temperatures and after a new
// set-up at the same temperature.
CmpdArray PlainNrtlGamma(const NrtlModel& m, const CmpdArray& x, double T) {
  const int n = m.NumCmpds();
  CmpdMatrix<double> tau{}, g{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      tau[i][j] = m.NrtlB(i, j) / kGasConstantCal / T;
      g[i][j] = std::exp(-m.NrtlAlpha(i, j) * tau[i][j]);
    }
  CmpdArray s{}, c{}, gamma{};
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= n; ++k) {
      s[i] = s[i] + g[k][i] * x[k];
      c[i] = c[i] + (tau[k][i] * g[k][i]) * x[k];
    }
  for (int i = 1; i <= n; ++i) {
    double terms = 0.0;
    for (int j = 1; j <= n; ++j) terms = terms + ((x[j] * g[i][j]) / s[j]) * (tau[i][j] - c[j] / s[j]);
    gamma[i] = std::exp(c[i] / s[i] + terms);
  }
  return gamma;
}

TEST_F(NrtlGammaTest, KeptTemperatureTermsGiveTheSameBits) {
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
  };
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  // Starts where it ends, so that each new set-up begins at the temperature just used.
  std::vector<double> temps{340.0};
  for (int k = 0; k < 100; ++k) {
    const double T = 250 + 300 * u(rng);
    temps.insert(temps.end(), {T, T, std::nextafter(T, 0.0)});
  }
  temps.insert(temps.end(), {0.0, -0.0, -20.0, 1e-300, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 340.0});
  NrtlModel m;
  for (const auto& names : {std::vector<std::string>{"Methanol", "Ethanol", "Water", "Acetone"},
                            {"Ethanol", "Water"},
                            {"Acetone", "Water", "Benzene"}}) {
    ASSERT_EQ(m.SetupNrtl(Names(names), static_cast<int>(names.size()), sheet), std::nullopt);
    for (double T : temps) {
      CmpdArray x{};
      for (int i = 1; i <= m.NumCmpds(); ++i) x[i] = u(rng) < 0.15 ? 0.0 : u(rng);
      const CmpdArray expected = PlainNrtlGamma(m, x, T);
      const CmpdArray g = Gamma(m, x, T);
      for (int i = 1; i <= m.NumCmpds(); ++i)
        ASSERT_TRUE(same(g[i], expected[i])) << names.size() << " compounds at " << T << ": " << g[i];
    }
  }
}

}  // namespace
}  // namespace morvath
