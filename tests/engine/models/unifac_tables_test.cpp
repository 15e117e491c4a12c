// The compiled-in 1991 UNIFAC VLE tables (Hansen et al., Ind. Eng. Chem. Res. 1991,
// 30, 2352): structure and spot values of the publication.
#include "engine/models/unifac_tables.h"

#include <gtest/gtest.h>

namespace morvath {
namespace {

const std::optional<double>& A(int m, int n) { return UnifacInteractions[m].Cells[n]; }

TEST(UnifacTables, InteractionMatrixShape) {
  int missing = 0;
  for (int m = 1; m <= kNumUnifacMainGroups; ++m) {
    ASSERT_TRUE(A(m, m).has_value()) << m;
    EXPECT_EQ(*A(m, m), 0.0) << m;
    EXPECT_FALSE(A(m, 0).has_value());
    for (int n = 1; n <= kNumUnifacMainGroups; ++n) {
      EXPECT_EQ(A(m, n).has_value(), A(n, m).has_value()) << m << "," << n;
      if (!A(m, n)) ++missing;
    }
  }
  EXPECT_EQ(missing, 1306);
  for (int n = 1; n <= kNumUnifacMainGroups; ++n) EXPECT_TRUE(A(1, n).has_value()) << n;
}

TEST(UnifacTables, PublishedValues) {
  EXPECT_EQ(*A(1, 2), 86.02);
  EXPECT_EQ(*A(2, 1), -35.36);
  EXPECT_EQ(*A(1, 7), 1318.0);
  EXPECT_EQ(*A(7, 1), 300.0);
  EXPECT_EQ(*A(1, 9), 476.4);
  EXPECT_EQ(*A(9, 1), 26.76);
  EXPECT_EQ(*A(1, 50), 92.99);
  EXPECT_EQ(*A(7, 5), -229.1);
  EXPECT_FALSE(A(7, 12).has_value());
  EXPECT_FALSE(A(12, 7).has_value());
  // Row 43 holds values in exactly these columns.
  for (int n = 1; n <= kNumUnifacMainGroups; ++n) {
    const bool present = n == 1 || n == 3 || n == 14 || n == 15 || n == 24 || n == 42 || n == 43;
    EXPECT_EQ(A(43, n).has_value(), present) << n;
  }
  EXPECT_EQ(*A(43, 15), 1604.0);
}

TEST(UnifacTables, Subgroups) {
  EXPECT_TRUE(UnifacSubgroups[0].Name.empty());
  EXPECT_EQ(UnifacSubgroups[0].MainGroup, 0);
  std::array<bool, kNumUnifacMainGroups + 1> hasSubgroup{};
  for (int k = 1; k <= kNumUnifacSubgroups; ++k) {
    const UnifacSubgroup& s = UnifacSubgroups[k];
    ASSERT_GE(s.MainGroup, 1) << k;
    ASSERT_LE(s.MainGroup, kNumUnifacMainGroups) << k;
    EXPECT_FALSE(s.Name.empty()) << k;
    EXPECT_GT(s.R, 0.0) << k;
    hasSubgroup[s.MainGroup] = true;
  }
  for (int m = 1; m <= kNumUnifacMainGroups; ++m) EXPECT_TRUE(hasSubgroup[m]) << m;

  EXPECT_EQ(UnifacSubgroups[1].Name, "CH3");
  EXPECT_EQ(UnifacSubgroups[4].Q, 0.0);
  EXPECT_EQ(UnifacSubgroups[15].R, 1.0);
  EXPECT_EQ(UnifacSubgroups[17].Name, "H2O");
  EXPECT_EQ(UnifacSubgroups[17].MainGroup, 7);
  EXPECT_EQ(UnifacSubgroups[19].Name, "CH3CO");
  EXPECT_EQ(UnifacSubgroups[19].Q, 1.488);
  EXPECT_EQ(UnifacSubgroups[9].Name, "C=C");
  EXPECT_EQ(UnifacSubgroups[108].Name, "C4H2S");
  EXPECT_EQ(UnifacSubgroups[108].MainGroup, 50);
}

TEST(UnifacTables, MainGroupNamesAsWarningsPrintThem) {
  EXPECT_TRUE(UnifacInteractions[0].Name.empty());
  EXPECT_EQ(UnifacInteractions[1].Name, "CH2");
  EXPECT_EQ(UnifacInteractions[7].Name, "H2O");
  EXPECT_EQ(UnifacInteractions[18].Name, "Pyridine");
  EXPECT_EQ(UnifacInteractions[34].Name, "C=-C");
  EXPECT_EQ(UnifacInteractions[49].Name, "Morph");
  EXPECT_EQ(UnifacInteractions[50].Name, "Thiophene");
}

}  // namespace
}  // namespace morvath
