// Set-up of the UNIFAC model from the "UNIFAC" worksheet: row search, present groups,
// the prepared per-compound quantities, the missing-parameter record and refusals.
#include <cctype>

#include <gtest/gtest.h>

#include "engine/models/unifac_model.h"
#include "unifac_test_sheet.h"

namespace morvath {
namespace {

using test::MakeUnifacSheet;
using test::Select;
using test::SheetCompound;

TEST(UnifacSetup, WaterEthanolPresentGroupsInColumnOrder) {
  UnifacModel model;
  const CellTable sheet = MakeUnifacSheet({test::kAcetone, test::kWater, test::kEthanol});
  ASSERT_EQ(model.SetupUnifac(Select({"Water", "Ethanol"}), 2, sheet), std::nullopt);
  EXPECT_EQ(model.NumCmpds(), 2);
  ASSERT_EQ(model.NumGroups(), 4);  // acetone's CH3CO is on the sheet but not selected
  const int subgroups[] = {1, 2, 15, 17};
  const int water[] = {0, 0, 0, 1};
  const int ethanol[] = {1, 1, 1, 0};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(model.GroupSubgroup(j), subgroups[j - 1]);
    EXPECT_EQ(model.GroupCount(0, j), subgroups[j - 1]);
    EXPECT_EQ(model.GroupCount(1, j), water[j - 1]);
    EXPECT_EQ(model.GroupCount(2, j), ethanol[j - 1]);
  }
  // Water is one group: in its pure state that group has X = 1 and theta = 1.
  EXPECT_EQ(model.PureGroupFrac(1, 4), 1.0);
  EXPECT_EQ(model.PureGroupTheta(1, 4), 1.0);
  EXPECT_EQ(model.PureGroupFrac(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(model.PureGroupFrac(2, 1), 1.0 / 3.0);
  // Ethanol: r = 0.9011 + 0.6744 + 1, q = 0.848 + 0.54 + 1.2.
  EXPECT_DOUBLE_EQ(model.CmpdR(2), 2.5755);
  EXPECT_DOUBLE_EQ(model.CmpdQ(2), 2.588);
  EXPECT_DOUBLE_EQ(model.CmpdL(2), 5 * (2.5755 - 2.588) - (2.5755 - 1));
  // CH3 and CH2 share a main group; CH3 (main 1) with H2O (main 7) takes each direction.
  EXPECT_EQ(model.GroupInteract(1, 2), 0.0);
  EXPECT_EQ(model.UnifacMissing(2, 1), "");
  EXPECT_EQ(model.GroupInteract(1, 4), 1318.0);
  EXPECT_EQ(model.GroupInteract(4, 1), 300.0);
  EXPECT_TRUE(UnifacWarningLines(model).empty());
}

TEST(UnifacSetup, RowSearchFromRow3LastMatchWinsExactCase) {
  CellTable sheet = MakeUnifacSheet({{"Water", {{16, 1}}}, test::kEthanol, test::kWater});
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(Select({"Water"}), 1, sheet), std::nullopt);
  ASSERT_EQ(model.NumGroups(), 1);
  EXPECT_EQ(model.GroupSubgroup(1), 17);  // the lower row, not the CH3OH one above it

  // Headings are not compounds, and names compare with their letter case.
  EXPECT_EQ(model.SetupUnifac(Select({"Name"}), 1, sheet), Refusal{"UNIFAC definition for Name not found"});
  EXPECT_EQ(model.SetupUnifac(Select({"water"}), 1, sheet), Refusal{"UNIFAC definition for water not found"});
}

TEST(UnifacSetup, OnlyTheFirstMissingCompoundIsReported) {
  const CellTable sheet = MakeUnifacSheet({test::kWater});
  UnifacModel model;
  EXPECT_EQ(model.SetupUnifac(Select({"Water", "Benzene", "Toluene"}), 3, sheet),
            Refusal{"UNIFAC definition for Benzene not found"});
}

TEST(UnifacSetup, ColumnsThatSumToZeroTakeNoPart) {
  // Explicit zeros and an empty compound row for acetone's CH3CO column.
  CellTable sheet = MakeUnifacSheet({{"Water", {{17, 1}, {19, 0}, {40, 0}}}, {"Methanol", {{16, 1}, {19, 0}}}});
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(Select({"Water", "Methanol"}), 2, sheet), std::nullopt);
  ASSERT_EQ(model.NumGroups(), 2);
  EXPECT_EQ(model.GroupSubgroup(1), 16);
  EXPECT_EQ(model.GroupSubgroup(2), 17);
}

TEST(UnifacSetup, CountsRoundToNearestHalvesToEven) {
  // Numeric text counts as its number.
  CellTable sheet = MakeUnifacSheet({{"X", {{1, 2.5}, {2, 3.5}, {3, 1.4}, {10, 0.6}}}});
  sheet.at(3, 16) = CellValue::Text(" 2 ");
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(Select({"X"}), 1, sheet), std::nullopt);
  ASSERT_EQ(model.NumGroups(), 5);
  const int subgroups[] = {1, 2, 3, 10, 15};
  const int counts[] = {2, 4, 1, 1, 2};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(model.GroupSubgroup(j), subgroups[j - 1]);
    EXPECT_EQ(model.GroupCount(1, j), counts[j - 1]);
  }
}

TEST(UnifacSetup, MissingPairsAreRecordedBothWaysAndListedInOrder) {
  // Present groups: CH3 (main 1), H2O (7), HCOO (12), CF3 and CF2 (both 40). Main groups
  // 7, 12 and 40 have no parameters with one another.
  const CellTable sheet = MakeUnifacSheet({test::kWater, test::kMethylFormate, test::kPerfluoropropane});
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(Select({"Water", "Methyl formate", "Perfluoropropane"}), 3, sheet), std::nullopt);
  ASSERT_EQ(model.NumGroups(), 5);
  EXPECT_EQ(model.UnifacMissing(3, 2), "H2O");  // a(7, 12) missing: name of group 2's main group
  EXPECT_EQ(model.UnifacMissing(2, 3), "HCOO");
  EXPECT_EQ(model.GroupInteract(2, 3), 0.0);
  EXPECT_EQ(model.GroupInteract(3, 2), 0.0);
  EXPECT_EQ(model.UnifacMissing(1, 2), "");
  EXPECT_EQ(model.UnifacMissing(4, 5), "");
  EXPECT_EQ(model.UnifacMissing(2, 2), "");

  const std::vector<std::string> expected = {
      "Missing HCOO, H2O Unifac Interaction Parameter", "Missing CF2, H2O Unifac Interaction Parameter",
      "Missing CF2, HCOO Unifac Interaction Parameter", "Missing CF2, H2O Unifac Interaction Parameter",
      "Missing CF2, HCOO Unifac Interaction Parameter",
  };
  EXPECT_EQ(UnifacWarningLines(model), expected);
}

TEST(UnifacSetup, HundredPresentSubgroupsAreAccepted) {
  SheetCompound big{"Big", {}};
  for (int k = 1; k <= 100; ++k) big.counts.push_back({k, 1});
  UnifacModel model;
  ASSERT_EQ(model.SetupUnifac(Select({"Big"}), 1, MakeUnifacSheet({big})), std::nullopt);
  EXPECT_EQ(model.NumGroups(), 100);
}

struct RefusalCase {
  const char* what;
  std::vector<SheetCompound> compounds;
  std::vector<std::string> selected;
  std::string expected;
  int cols = kNumUnifacSubgroups + 1;
  int textRow = 0, textCol = 0;  // a text cell put into the sheet, when set
  const char* text = "";
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class UnifacRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UnifacRefusal, RefusesWithMessageAndKeepsThePreviousSetUp) {
  const RefusalCase& c = GetParam();
  UnifacModel model;
  const CellTable good = MakeUnifacSheet({test::kWater, test::kEthanol});
  ASSERT_EQ(model.SetupUnifac(Select({"Water", "Ethanol"}), 2, good), std::nullopt);
  CmpdArray x{0, 0.3, 0.7}, before{};
  model.UnifacGamma(x, 350, before);

  CellTable sheet = MakeUnifacSheet(c.compounds, c.cols);
  if (c.textRow) sheet.at(c.textRow, c.textCol) = CellValue::Text(c.text);
  EXPECT_EQ(model.SetupUnifac(Select(c.selected), static_cast<int>(c.selected.size()), sheet), Refusal{c.expected})
      << c.what;

  EXPECT_EQ(model.NumCmpds(), 2);
  ASSERT_EQ(model.NumGroups(), 4);
  EXPECT_EQ(model.GroupSubgroup(4), 17);
  CmpdArray after{};
  model.UnifacGamma(x, 350, after);
  EXPECT_EQ(after, before);
}

SheetCompound AllSubgroups() {
  SheetCompound c{"Everything", {}};
  for (int k = 1; k <= kNumUnifacSubgroups; ++k) c.counts.push_back({k, 1});
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnifacRefusal,
    ::testing::Values(
        RefusalCase{"no row", {test::kWater}, {"Water", "Ethanol"}, "UNIFAC definition for Ethanol not found"},
        RefusalCase{"row without counts",
                    {test::kWater, {"Air", {}}},
                    {"Water", "Air"},
                    "UNIFAC definition for Air has no groups"},
        RefusalCase{"counts that round to 0",
                    {{"Dust", {{1, 0.4}, {2, 0.5}}}},
                    {"Dust"},
                    "UNIFAC definition for Dust has no groups"},
        RefusalCase{"count past column 109",
                    {test::kWater, {"Odd", {{1, 1}, {110, 1}}}},
                    {"Water", "Odd"},
                    "UNIFAC definition for Odd has a count in column 111, beyond the last subgroup column 109",
                    112},
        RefusalCase{"text count",
                    {test::kWater, test::kEthanol},
                    {"Water", "Ethanol"},
                    "UNIFAC definition for Ethanol has a count that is not a number in column 3",
                    kNumUnifacSubgroups + 1,
                    4,
                    3,
                    "two"},
        RefusalCase{"negative count",
                    {{"Minus", {{1, 2}, {2, -1}}}},
                    {"Minus"},
                    "UNIFAC definition for Minus has a count outside 0 to 32767 in column 3"},
        RefusalCase{"count beyond 16 bits",
                    {{"Huge", {{2, 40000}}}},
                    {"Huge"},
                    "UNIFAC definition for Huge has a count outside 0 to 32767 in column 3"},
        RefusalCase{"more than 100 subgroups",
                    {test::kWater, AllSubgroups()},
                    {"Water", "Everything"},
                    "UNIFAC definition for Everything brings the mixture to more than 100 subgroups"},
        RefusalCase{"only surface-less groups",
                    {test::kWater, {"Carbon", {{4, 5}}}},
                    {"Water", "Carbon"},
                    "UNIFAC definition for Carbon has no group surface area (Q = 0)"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(UnifacSetup, CountsPastColumn109ThatAreZeroAreAccepted) {
  CellTable sheet = MakeUnifacSheet({{"Water", {{17, 1}, {110, 0}}}}, 112);
  sheet.at(3, 112) = CellValue::Text(" ");  // a blank text is no number
  UnifacModel model;
  EXPECT_EQ(model.SetupUnifac(Select({"Water"}), 1, sheet),
            Refusal{"UNIFAC definition for Water has a count that is not a number in column 112"});
  sheet.at(3, 112) = CellValue();
  EXPECT_EQ(model.SetupUnifac(Select({"Water"}), 1, sheet), std::nullopt);
  EXPECT_EQ(model.NumGroups(), 1);
}

}  // namespace
}  // namespace morvath
