#include "calculators/next_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simple_test_support.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

using Names = std::array<std::string, kMaxCmpds>;

// Table rows and columns count from 1 while the vector counts from 0, so cells[0] lands in column
// 1.
void AddRow(CellTable& t, int r, const std::vector<CellValue>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) t.at(r, static_cast<int>(c) + 1) = cells[c];
}

// The order here is the column layout of the sheet: the name in column A, the molecular weight in
// B and so on. The message expected for a text molecular weight names column B and depends on it.
std::vector<CellValue> Row(const CmpdRecord& c) {
  auto n = [](double v) { return CellValue::Number(v); };
  return {CellValue::Text(c.Name),
          n(c.MolWt),
          n(c.Density),
          n(c.AntA),
          n(c.AntB),
          n(c.AntC),
          n(c.AntTmin),
          n(c.AntTmax)};
}

// A "Cmpd Data" block: Water twice (the lower row differs), a compound without a
// density, one with a text for its molecular weight and one that has no UNIFAC row.
CellTable CmpdSheet() {
  // Row 1 holds the headings and rows 2 to 8 the compounds, so the list position of a compound is
  // its row minus 2.
  CellTable t(8, 8);
  AddRow(t, 1, {CellValue::Text("Name"), CellValue::Text("MolWt")});
  AddRow(t, 2, Row(simpletest::kWater));
  AddRow(t, 3, Row(simpletest::kMethanol));
  CmpdRecord lowerWater = simpletest::kWater;
  lowerWater.MolWt = 18.5;
  AddRow(t, 4, Row(lowerWater));
  std::vector<CellValue> noDensity = Row(simpletest::kAcetone);
  noDensity[0] = CellValue::Text("NoDensity");
  noDensity[2] = CellValue();
  AddRow(t, 5, noDensity);
  std::vector<CellValue> textMolWt = Row(simpletest::kAcetone);
  textMolWt[0] = CellValue::Text("TextMolWt");
  textMolWt[1] = CellValue::Text("heavy");
  AddRow(t, 6, textMolWt);
  CmpdRecord mystery = simpletest::kAcetone;
  mystery.Name = "Mystery";
  AddRow(t, 7, Row(mystery));
  AddRow(t, 8, Row(simpletest::kAcetone));
  return t;
}

// A fresh fixture is made for each test, but calls to Run within one test share the state and
// models, which lets a test see what an earlier call left behind. The three sheets must stay
// declared above the tables, because members are initialized in the order of declaration.
struct NextStepTest : ::testing::Test {
  NextOutcome Run(const NextRequest& request) { return RunNextStep(request, tables, state, models); }

  CellTable cmpdSheet = CmpdSheet();
  CellTable unifacSheet = testdata::LoadUnifacSheet();
  CellTable nrtlSheet = testdata::LoadNrtlSheet();
  DatabaseTables tables{cmpdSheet, unifacSheet, nrtlSheet};
  MixtureState state;
  ActivityModels models;
};

constexpr auto kIdeal = ActivityModel::Ideal;
constexpr auto kUnifac = ActivityModel::Unifac;
constexpr std::nullopt_t kNoCalculation = std::nullopt;

NextRequest Request(Names names, int n, ActivityModel model, std::optional<Calculation> calcType,
                    bool binaryDisabled = false) {
  return {std::move(names), n, model, calcType, binaryDisabled};
}

TEST_F(NextStepTest, ChecksInOrderFirstFailureWins) {
  struct Case {
    NextRequest request;
    const char* message;
    bool deselect;
  };
  const Case cases[] = {
      {Request({}, 1, kUnifac, kNoCalculation, true), "Must connect to Compound Database", false},
      {Request({"Water", "Methanol", "Water"}, 3, kUnifac, Calculation::BinVLE, true),
       "Requires a Binary System to be Defined", true},
      {Request({"NoDensity"}, 1, kUnifac, kNoCalculation), "Choose a Calculation", false},
      {Request({"Water", "NoDensity", "TextMolWt"}, 3, kUnifac, Calculation::VapPress),
       "Missing Molecular Data on NoDensity", false},
      {Request({"Water", "TextMolWt", "NoDensity"}, 3, kIdeal, Calculation::VapPress),
       "Non-numeric Molecular Data on TextMolWt (column B)", false},
      {Request({"water"}, 1, kIdeal, Calculation::BoilPt), "No compound named \"water\" in the database", false},
      {Request({"Water", "Mystery"}, 2, kUnifac, Calculation::Saturation), "UNIFAC definition for Mystery not found",
       false},
      {Request({"Water"}, 0, kUnifac, Calculation::VapPress), "Choose between 1 and 6 compounds", false},
      {Request({"Water"}, 7, kUnifac, Calculation::VapPress), "Choose between 1 and 6 compounds", false},
  };
  for (const Case& c : cases) {
    state.CalcType = c.request.CalcType;
    const NextOutcome out = Run(c.request);
    EXPECT_EQ(out.message, std::optional<std::string>(c.message));
    EXPECT_EQ(out.deselectBinary, c.deselect) << c.message;
    EXPECT_FALSE(out.openCalculator) << c.message;
    if (c.deselect) {
      EXPECT_FALSE(state.CalcType);
    }
  }
}

TEST_F(NextStepTest, OpensWithRecordsAndPreparedModel) {
  // Starts with another model so that the change to UNIFAC is visible.
  state.ThermoModel = "Ideal";
  const NextOutcome out = Run(Request({"Methanol", "Water", "Water"}, 3, kUnifac, Calculation::Distill));
  EXPECT_FALSE(out.message);
  EXPECT_TRUE(out.openCalculator);
  EXPECT_EQ(state.NumCmpds, 3);
  EXPECT_EQ(state.ThermoModel, "UNIFAC");
  EXPECT_EQ(state.CalcType, Calculation::Distill);
  // The state points to the fixture's models, so these must outlive its use by a calculator.
  EXPECT_EQ(state.Models, &models);
  EXPECT_EQ(state.Cmpds[1].Name, "Methanol");
  EXPECT_EQ(state.Cmpds[1].AntC, 239.5);
  // The same compound in two drop-downs fills both records, from the lower of its rows.
  EXPECT_EQ(state.Cmpds[2].MolWt, 18.5);
  EXPECT_EQ(state.Cmpds[3].MolWt, 18.5);
  EXPECT_EQ(models.unifac.NumCmpds(), 3);
}

// A missing NRTL pair is recorded in the prepared model instead of refusing the request, unlike a
// missing UNIFAC definition. Mystery, absent from the UNIFAC sheet, is also accepted with the
// Ideal model.
TEST_F(NextStepTest, NrtlAndIdealNeverStopTheCalculatorFromOpening) {
  const NextOutcome nrtl = Run(Request({"Mystery", "Water"}, 2, ActivityModel::Nrtl, Calculation::BinVLE));
  EXPECT_FALSE(nrtl.message);
  EXPECT_TRUE(nrtl.openCalculator);
  EXPECT_EQ(models.nrtl.NrtlMissing(2, 1), "Mystery/Water");

  const NextOutcome ideal = Run(Request({"Mystery"}, 1, kIdeal, Calculation::VapPress));
  EXPECT_TRUE(ideal.openCalculator);
}

TEST_F(NextStepTest, FailedUnifacSetUpLeavesThePreviousPreparation) {
  ASSERT_TRUE(Run(Request({"Methanol", "Water"}, 2, kUnifac, Calculation::VapPress)).openCalculator);
  const int groups = models.unifac.NumGroups();
  // Mystery comes first and the request has three compounds, so a set-up that wrote its results
  // before finishing its checks would change the counts compared below.
  EXPECT_FALSE(Run(Request({"Mystery", "Water", "Methanol"}, 3, kUnifac, Calculation::VapPress)).openCalculator);
  EXPECT_EQ(models.unifac.NumCmpds(), 2);
  EXPECT_EQ(models.unifac.NumGroups(), groups);
}

// Compounds are numbered from 1, so entry 0 is a filler and the values for the two compounds stand
// in entries 1 and 2.
TEST(ResizeMixtureArraysAfterShow, ZeroesTheMixtureArrays) {
  MixtureState s;
  s.NumCmpds = 2;
  s.LiqVol = {0, 1, 2};
  s.Gamma = {0, 1.5, 2.5};
  ResizeMixtureArraysAfterShow(s);
  EXPECT_EQ(s.LiqVol, CmpdArray{});
  EXPECT_EQ(s.Gamma, CmpdArray{});
}

TEST(FillCmpdLists, KeepsNamesFoundAgainAtTheirLastRow) {
  const CellTable sheet = CmpdSheet();
  // Water stands at positions 0 and 2 and the lower row wins, giving 2, in line with the record
  // RunNextStep takes. Names not found, including the empty one and "water" in lower case, fall
  // back to position 0.
  const CompoundLists lists = FillCmpdLists(sheet, {"Methanol", "Water", "Gone", "", "water", "Acetone"});
  ASSERT_EQ(lists.names.size(), 7u);
  EXPECT_EQ(lists.names[0], "Water");
  EXPECT_EQ(lists.names[6], "Acetone");
  EXPECT_EQ(lists.chosen, (std::array<int, kMaxCmpds>{1, 2, 0, 0, 0, 6}));

  // With only a heading row there is nothing to select, which is marked by -1 since 0 would point
  // into an empty list.
  const CompoundLists none = FillCmpdLists(CellTable(1, 8), {"Water"});
  EXPECT_TRUE(none.names.empty());
  EXPECT_EQ(none.chosen[0], -1);
}

}  // namespace
}  // namespace morvath
