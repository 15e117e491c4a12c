#include "calculators/distill_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "calculators/number_text.h"
#include "distill_test_state.h"
#include "engine/models/nrtl_model.h"

namespace morvath {
namespace {

using test::PreparedMixture;
using test::TypeShot;

// What the user sees of the run: a refused shot must leave all of it as it was.
struct Snapshot {
  DistillInputs inputs;
  DistillLabels labels;
  DistillControls controls;
  int runRows;
  double distVol;

  // Everything is copied by value, so a later Shot on the same calculator cannot alter the
  // snapshot it is compared with.
  explicit Snapshot(const DistillCalculator& c)
      : inputs(c.Inputs()),
        labels(c.Labels()),
        controls(c.Controls()),
        runRows(c.RunTable().RowCount()),
        distVol(c.Integration().DistVol) {}
};

void ExpectSame(const Snapshot& a, const Snapshot& b) {
  EXPECT_EQ(a.inputs.finalVolume, b.inputs.finalVolume);
  EXPECT_EQ(a.inputs.initialCharge, b.inputs.initialCharge);
  EXPECT_EQ(a.labels.startTotal, b.labels.startTotal);
  for (int k = 0; k < kDistillShots; ++k) EXPECT_EQ(a.labels.finalPot[k], b.labels.finalPot[k]) << k;
  EXPECT_EQ(a.controls.shot, b.controls.shot);
  EXPECT_EQ(a.controls.finalVolume, b.controls.finalVolume);
  EXPECT_EQ(a.controls.startTotal, b.controls.startTotal);
  // Charge counts from 1, because shot 0 takes its liquid from the initial charge, which has its
  // own control.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(a.controls.Charge(k), b.controls.Charge(k)) << k;
  EXPECT_EQ(a.controls.pressure, b.controls.pressure);
  EXPECT_EQ(a.controls.capture, b.controls.capture);
  EXPECT_EQ(a.runRows, b.runRows);
  EXPECT_EQ(a.distVol, b.distVol);
}

// A shot's button, its final volume field and, from shot 1 on, its added volumes must be open
// together and closed for the other shots. With k = -1 no index matches, so the function then asks
// for everything to be closed.
bool OnlyShotOpen(const DistillControls& c, int k) {
  for (int j = 0; j < kDistillShots; ++j)
    if (c.shot[j] != (j == k) || c.finalVolume[j] != (j == k)) return false;
  for (int j = 1; j <= 4; ++j)
    if (c.Charge(j) != (j == k)) return false;
  return true;
}

TEST(DistillCalculator, FreshWindow) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  EXPECT_EQ(calc.Caption(), "Simple Distillation Calculator (UNIFAC)");
  const DistillInputs& f = calc.Inputs();
  EXPECT_EQ(f.pressure, "760");
  EXPECT_EQ(f.stepVolume, "1");
  EXPECT_EQ(f.captureStepVolume, "5");
  EXPECT_TRUE(f.capture);
  // The default texts must already be in force in the mixture state and the integration, because a
  // user may start a shot without touching these fields.
  EXPECT_EQ(m.state.SysPress, 760);
  EXPECT_EQ(calc.Integration().StepVol, 1);
  EXPECT_EQ(calc.CaptureStepVol(), 5);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(f.initialCharge[i], "0");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.Charge(k)[i], "0");
    // An empty label means that the shot has not run; a compound that has boiled off would show a
    // number.
    for (int k = 0; k < kDistillShots; ++k) EXPECT_EQ(calc.Labels().finalPot[k][i], "");
  }
  EXPECT_EQ(calc.Labels().compoundNames[0], "Ethanol");
  EXPECT_EQ(calc.Labels().compoundNames[1], "Water");
  const DistillControls& c = calc.Controls();
  EXPECT_EQ(c.visibleColumns, 2);
  EXPECT_TRUE(c.pressure && c.stepVolume && c.captureStepVolume && c.capture && c.initialCharge);
  EXPECT_TRUE(c.shot[0] && c.finalVolume[0]);
  for (int k = 1; k < kDistillShots; ++k) EXPECT_FALSE(c.shot[k] || c.finalVolume[k] || c.startTotal[k] || c.Charge(k));
  EXPECT_FALSE(c.graph);
  // A run table without shots still has row 0, so a last row of 0 means that nothing has been
  // recorded. Sampled rows start at 1.
  EXPECT_EQ(calc.RunTable().FirstRow(), 0);
  EXPECT_EQ(calc.RunTable().LastRow(), 0);
  EXPECT_EQ(calc.RunTable().LastCol(), 6);
  EXPECT_EQ(calc.GraphCheck(), "Run a Simulation before Graphing");
}

TEST(DistillCalculator, FieldChangesAndTotals) {
  PreparedMixture m({"Ethanol", "Water", "Methanol"}, ActivityModel::Ideal);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::InitialCharge, 0, "0.1");
  calc.SetText(DistillField::InitialCharge, 1, "0.2");
  // In binary 0.1 + 0.2 is 0.30000000000000004, so the total has to be rounded for display to read
  // 0.3.
  EXPECT_EQ(calc.Labels().startTotal[0], "0.3");
  // The number at the start of the text counts and the rest is ignored while typing: 0.3 + 2.5
  // gives 2.8.
  calc.SetText(DistillField::InitialCharge, 2, "2.5x");
  EXPECT_EQ(calc.Labels().startTotal[0], "2.8");
  calc.SetText(DistillField::Pressure, 0, " 700");
  // SetText takes effect at once, without LeaveField, so the state follows the typed pressure.
  EXPECT_EQ(m.state.SysPress, 700);
  calc.SetText(DistillField::StepVolume, 0, "0.25");
  EXPECT_EQ(calc.Integration().StepVol, 0.25);
  calc.SetText(DistillField::CaptureStepVolume, 0, "2");
  EXPECT_EQ(calc.CaptureStepVol(), 2);
  // A final total has no Change handling, and closed or hidden fields take no edits.
  calc.SetText(DistillField::FinalVolume, 0, "1");
  EXPECT_EQ(calc.Labels().startTotal[1], "0");
  // These three edits are turned away for different reasons: shot 1 is not open yet, a mixture of
  // three compounds has no index 3, and the final volume of shot 1 is closed like its added
  // volumes.
  EXPECT_FALSE(calc.SetText(DistillField::Added1, 0, "5"));
  EXPECT_FALSE(calc.SetText(DistillField::InitialCharge, 3, "5"));
  EXPECT_FALSE(calc.SetText(DistillField::FinalVolume, 1, "5"));
  // The added volumes are stored from index 0, so added[0] belongs to shot 1, the field that
  // Added1 names.
  EXPECT_EQ(calc.Inputs().added[0][0], "0");
}

TEST(DistillCalculator, LeavingAFieldChecksIt) {
  struct Case {
    DistillField field;
    int index;
    const char* text;
    const char* message;  // nullptr: accepted
  };
  // A zero is refused for the pressure and for both step volumes, but accepted as a charge, since
  // a compound may be absent from the pot at the start. An empty text is not read as zero.
  const Case cases[] = {
      {DistillField::Pressure, 0, "0", "Enter a valid Pressure"},
      {DistillField::Pressure, 0, "760", nullptr},
      {DistillField::StepVolume, 0, "0", "Enter a Positive Step Volume"},
      {DistillField::CaptureStepVolume, 0, "-1", "Enter a Positive Step Volume"},
      {DistillField::CaptureStepVolume, 0, "0.01", nullptr},
      {DistillField::InitialCharge, 1, "", "Enter a valid Volume"},
      {DistillField::InitialCharge, 1, "1..2", "Enter a valid Volume"},
      {DistillField::InitialCharge, 0, "0", nullptr},
      {DistillField::FinalVolume, 0, "-0.5", "Enter a valid Volume"},
      {DistillField::FinalVolume, 0, "2", nullptr},
  };
  for (const Case& c : cases) {
    PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Ideal);
    DistillCalculator calc(m.state);
    calc.SetText(c.field, c.index, c.text);
    // SetText stores the text whatever it holds, and LeaveField judges it afterwards. It returns a
    // message for a bad text and an empty optional for a good one.
    const std::optional<std::string> message = calc.LeaveField(c.field, c.index);
    if (c.message == nullptr) {
      EXPECT_FALSE(message) << c.text;
    } else {
      EXPECT_EQ(message, c.message) << c.text;
    }
  }
}

TEST(DistillCalculator, RefusedShotsChangeNothing) {
  struct Case {
    const char* volume1;
    const char* volume2;
    const char* finalTotal;
    const char* stepVol;
    const char* message;
  };
  // The limits are tested at or near their edges: a final total equal to the charge, a final total
  // of zero, and a span of 10 - 9.5 = 0.5 litres with a step of 1. In the last case 12 and -2 add
  // up to a plausible 10, so only a check of each compound can refuse it.
  const Case cases[] = {
      {"0", "0", "0", "1", kFinalNotBelowInitial},  // a fresh window: 0 >= 0
      {"5", "5", "10", "1", kFinalNotBelowInitial},
      {"5", "5", "0", "1", kFinalNotPositive},
      {"5", "5", "-1", "1", kFinalNotPositive},
      {"5", "5", "9.5", "1", kSpanBelowOneStep},
      {"5", "5", "2", "0.0002", kTooManySteps},  // 40000 steps
      {"5", "5", "2", "0", "Enter a Positive Step Volume"},
      {"12", "-2", "2", "1", "Enter a valid Volume"},
  };
  for (const Case& c : cases) {
    PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
    DistillCalculator calc(m.state);
    TypeShot(calc, 0, {c.volume1, c.volume2}, c.finalTotal);
    // No LeaveField is called after the typing, so Shot has to make its own check of the step
    // volume.
    calc.SetText(DistillField::StepVolume, 0, c.stepVol);
    // The snapshot is taken after the typing, so that only changes made by Shot itself count as
    // differences.
    const Snapshot before(calc);
    const DistillShotOutcome out = calc.Shot(0);
    EXPECT_FALSE(out.ran);
    EXPECT_EQ(out.refusal, c.message) << c.finalTotal << " " << c.stepVol;
    EXPECT_TRUE(out.lines.empty()) << "a refused shot leaves no \"Calculating...\" behind";
    EXPECT_EQ(calc.Lines(), out.lines);
    EXPECT_FALSE(calc.Controls().graph);
    ExpectSame(before, Snapshot(calc));
  }
}

TEST(DistillCalculator, APotShownAsNothingStillStartsTheNextShot) {
  // A final pot of 0.04 litres shows as "0." per compound; the labels only round: the
  // next shot starts from the 0.04 litres themselves.
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::StepVolume, 0, "0.01");
  TypeShot(calc, 0, {"1", "1"}, "0.04");
  ASSERT_TRUE(calc.Shot(0).ran);
  // The two compounds share 0.04 litres, so each is below 0.05 and rounds to zero at one decimal.
  // The format keeps the decimal point, hence the text "0.".
  EXPECT_EQ(calc.Labels().finalPot[0][0], "0.");
  EXPECT_EQ(calc.Labels().finalPot[0][1], "0.");
  EXPECT_EQ(calc.Labels().startTotal[1], "0.04");
  // This has to be a copy, because the next shot fills the same step table again.
  const DistillTable before = calc.Integration().StepTable;
  calc.SetText(DistillField::FinalVolume, 1, "0.01");
  const DistillShotOutcome out = calc.Shot(1);
  ASSERT_TRUE(out.ran) << out.refusal.value_or("");
  const DistillTable& t = calc.Integration().StepTable;
  // Started from the labels, the pot would hold 0 + 0 litres and the shot would be refused. With
  // nothing added, the fractions in the first row must also equal those in the last row of the
  // shot before.
  EXPECT_DOUBLE_EQ(t(0, DistillTable::kPotVolCol), 0.04);
  for (int i = 1; i <= 2; ++i) EXPECT_DOUBLE_EQ(t(0, t.PotFracCol(i)), before(before.LastRow(), t.PotFracCol(i)));
}

TEST(DistillCalculator, InitialShotOfTwoCompounds) {
  // 5 + 5 litres down to 4 in 1-litre steps: six steps; with a capture step of 5 the
  // rows at 10 and 5 litres are sampled, and the last one (4 litres) as every shot's end.
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  TypeShot(calc, 0, {"5", "5"}, "4");
  EXPECT_EQ(calc.Labels().startTotal[0], "10");
  const DistillShotOutcome out = calc.Shot(0);
  ASSERT_TRUE(out.ran);
  EXPECT_FALSE(out.refusal);
  EXPECT_TRUE(out.focusGraph);
  EXPECT_EQ(out.notConverged, 0);
  const DistillIntegration& d = calc.Integration();
  // Six steps give seven rows, 0 to 6, because row 0 is the pot before anything has distilled.
  EXPECT_EQ(d.NumSteps, 6);
  EXPECT_EQ(calc.ShotIndex(), 0);
  ASSERT_EQ(calc.ShotRows().RowCount(), 3);
  EXPECT_EQ(calc.ShotRows()(1, 0), 10);
  EXPECT_EQ(calc.ShotRows()(2, 0), 5);
  EXPECT_EQ(calc.ShotRows()(3, 0), 4);
  ASSERT_EQ(calc.RunTable().LastRow(), 3);
  for (int col = DistillTable::kFirstCol; col <= 6; ++col) {
    // Row 0 of the run table stays zero, and the sampled rows follow from 1. The pot holds 5
    // litres after five steps and 4 after six, so run rows 2 and 3 are step rows 5 and 6.
    EXPECT_EQ(calc.RunTable()(0, col), 0.0);
    EXPECT_EQ(calc.RunTable()(1, col), d.StepTable(0, col));
    EXPECT_EQ(calc.RunTable()(2, col), d.StepTable(5, col));
    EXPECT_EQ(calc.RunTable()(3, col), d.StepTable(6, col));
  }

  // The final pot as labels of one decimal, summing to about the final total.
  const CmpdTexts& pot = calc.Labels().finalPot[0];
  EXPECT_EQ(pot[0], FormatNumber(4 * d.StepTable(6, 1), "######0.#"));
  EXPECT_EQ(pot[1], FormatNumber(4 * d.StepTable(6, 2), "######0.#"));
  // Each label may be off by up to 0.05 litres through rounding, so the sum of two may miss the
  // final total by up to 0.1.
  EXPECT_NEAR(TextValue(pot[0]) + TextValue(pot[1]), 4, 0.1);
  // Ethanol is the more volatile of the two, so equal charges must leave less of it than of water.
  EXPECT_LT(TextValue(pot[0]), TextValue(pot[1]));
  EXPECT_EQ(calc.Labels().startTotal[1], "4");

  const std::vector<std::string> expected{"Final Pot Temperature =" +
                                              FormatNumber(d.StepTable(6, DistillTable::kPotTempCol), "###0.#") + " C",
                                          "OK"};
  EXPECT_EQ(out.lines, expected);
  // The text before the number has 23 characters, so the 24th is the first digit of the
  // temperature. It ties the result to the nineties, which the formatted comparison above cannot
  // do, as it is built from the calculator's own table.
  EXPECT_EQ(out.lines[0].substr(0, 24), "Final Pot Temperature =9");  // the final pot boils at about 90.2 C
  EXPECT_TRUE(calc.Controls().graph);
  EXPECT_FALSE(calc.GraphCheck());
}

TEST(DistillCalculator, AddedVolumesStartTheNextShot) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(calc.Shot(0).ran);
  // The pot as the shot left it, not as its labels round it.
  const DistillTable& first = calc.Integration().StepTable;
  // Both volumes must be worked out before Shot(1), which overwrites the table that the reference
  // points to.
  const double ethanol = 4 * first(first.LastRow(), first.PotFracCol(1));
  const double water = 4 * first(first.LastRow(), first.PotFracCol(2));
  // If the label happened to equal the exact volume, the test could not tell which of them the
  // next shot starts from.
  EXPECT_NE(TextValue(calc.Labels().finalPot[0][0]), ethanol);
  calc.SetText(DistillField::Added1, 0, "3");
  EXPECT_EQ(calc.Labels().startTotal[1], "7");
  calc.SetText(DistillField::FinalVolume, 1, "3");
  ASSERT_TRUE(calc.Shot(1).ran);
  const DistillIntegration& d = calc.Integration();
  EXPECT_DOUBLE_EQ(d.InitVol, 7);
  EXPECT_DOUBLE_EQ(d.StepTable(0, 0), 7);
  // Volumes are simply added: the 4 litres left and 3 litres of ethanol make 7, and the new
  // fraction is ethanol's share of that sum.
  EXPECT_DOUBLE_EQ(d.StepTable(0, 1), (ethanol + 3) / (ethanol + 3 + water));
  EXPECT_DOUBLE_EQ(d.StepTable(0, DistillTable::kDistVolCol), 6);  // distilled so far: 10 - 4
}

// Where bubble points were not found the pot's fractions no longer add up to 1; the
// next shot still starts from the final volume and what is added, every litre once.
TEST(DistillCalculator, AShotWithUnsolvedRowsCarriesExactlyItsFinalVolume) {
  PreparedMixture m({"n-Octane"}, ActivityModel::Ideal);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::Pressure, 0, "1e9");
  calc.SetText(DistillField::StepVolume, 0, "0.14");
  calc.SetText(DistillField::CaptureStepVolume, 0, "0.28");
  TypeShot(calc, 0, {"9.83"}, "6.23");
  const DistillShotOutcome first = calc.Shot(0);
  ASSERT_TRUE(first.ran);
  ASSERT_GT(first.notConverged, 0);
  calc.SetText(DistillField::Added1, 0, "3.7");
  EXPECT_EQ(calc.Labels().startTotal[1], "9.93");
  calc.SetText(DistillField::FinalVolume, 1, "1.47259");
  ASSERT_TRUE(calc.Shot(1).ran);
  const DistillIntegration& d = calc.Integration();
  EXPECT_DOUBLE_EQ(d.InitVol, 6.23 + 3.7);
  EXPECT_EQ(d.NumSteps, 61);  // (9.93 - 1.47259) / 0.14: 60 whole steps and a shorter one
  EXPECT_DOUBLE_EQ(d.StepTable(0, d.StepTable.PotFracCol(1)), 1.0);
}

TEST(DistillCalculator, FiveShotsOfARun) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::CaptureStepVolume, 0, "1");
  TypeShot(calc, 0, {"5", "5"}, "4");
  struct Shot {
    const char* added1;
    const char* added2;
    const char* finalTotal;
    const char* startTotal;  // shot k's start total once the added volumes are typed
  };
  // A start total is the last final total plus what is added: 4 + 3 = 7, 3 + 1 + 1 = 5, 2 + 2 = 4
  // and 1 + 1 + 1 = 3. With the first shot the distilled spans are 6, 4, 3, 3 and 1.5 litres, 17.5
  // in all.
  const Shot shots[] = {{"3", "0", "3", "7"}, {"1", "1", "2", "5"}, {"0", "2", "1", "4"}, {"1", "1", "1.5", "3"}};
  ASSERT_TRUE(calc.Shot(0).ran);
  EXPECT_TRUE(OnlyShotOpen(calc.Controls(), 1));
  const DistillControls& open = calc.Controls();
  // Pressure, steps, capture and initial charge hold for the whole run, so they close with the
  // first shot. SetCapture must then refuse as well and return false.
  EXPECT_FALSE(open.pressure || open.stepVolume || open.captureStepVolume || open.capture || open.initialCharge);
  EXPECT_FALSE(calc.SetCapture(false));
  int rows = calc.RunTable().LastRow();
  for (int k = 1; k <= 4; ++k) {
    const Shot& s = shots[k - 1];
    TypeShot(calc, k, {s.added1, s.added2}, s.finalTotal);
    EXPECT_EQ(calc.Labels().startTotal[k], s.startTotal) << k;
    // A shot ahead of its turn is tried for k up to 3. There is none after 4, so shot 3 is tried
    // again instead; it has run and is closed.
    EXPECT_FALSE(calc.Shot(k == 4 ? 3 : k + 1).ran) << "a closed shot button does nothing";
    const DistillShotOutcome out = calc.Shot(k);
    ASSERT_TRUE(out.ran) << k << ": " << out.refusal.value_or("");
    EXPECT_EQ(out.lines.back(), "OK");
    // Each shot appends its sampled rows to the run table, and the earlier ones stay.
    EXPECT_GT(calc.RunTable().LastRow(), rows);
    rows = calc.RunTable().LastRow();
    if (k < 4) {
      EXPECT_TRUE(OnlyShotOpen(calc.Controls(), k + 1)) << k;
      EXPECT_TRUE(calc.Controls().startTotal[k + 1]);
    }
    EXPECT_FALSE(calc.Labels().finalPot[k][0].empty());
  }
  // After the fifth shot no other may follow, so -1 asks for all of them to be closed.
  EXPECT_TRUE(OnlyShotOpen(calc.Controls(), -1));
  // The distilled volume grows along the whole run.
  for (int r = 2; r <= calc.RunTable().LastRow(); ++r)
    EXPECT_GE(calc.RunTable()(r, DistillTable::kDistVolCol), calc.RunTable()(r - 1, DistillTable::kDistVolCol)) << r;
  // Shot 4 spans 1.5 litres: a whole step of 1 litre and a shorter one of 0.5.
  EXPECT_DOUBLE_EQ(calc.Integration().DistVol, 6 + 4 + 3 + 3 + 1.5);
}

TEST(DistillCalculator, ACancelledShotLeavesTheRunAsItWas) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(calc.Shot(0).ran);
  TypeShot(calc, 1, {"2", "1"}, "3");
  const Snapshot before(calc);
  const std::vector<std::string> lines = calc.Lines();
  // The snapshot covers what the window shows. The temperature and the pot fractions live in the
  // mixture state, which a shot works on, so they are kept separately for the comparison.
  const double temperature = m.state.SysTemp;
  const auto potFractions = m.state.LiqVolFrac;

  WorkProgress progress;
  // The stop is requested before the shot starts, so it must be noticed while the shot is running
  // and whatever was begun must be undone.
  progress.stop = true;
  calc.Integration().Progress = &progress;
  const DistillShotOutcome out = calc.Shot(1);
  // A cancelled shot is told apart from a refused one: neither has run, but only the refused one
  // carries a message.
  EXPECT_TRUE(out.cancelled);
  EXPECT_FALSE(out.ran);
  EXPECT_FALSE(out.refusal);
  ExpectSame(before, Snapshot(calc));
  EXPECT_EQ(calc.Lines(), lines);
  EXPECT_TRUE(calc.Controls().graph);
  EXPECT_EQ(calc.ShotIndex(), 0);
  EXPECT_EQ(m.state.SysTemp, temperature);
  EXPECT_EQ(m.state.LiqVolFrac, potFractions);

  // Not stopped, the same shot then runs as it would have.
  progress.stop = false;
  const DistillShotOutcome again = calc.Shot(1);
  EXPECT_TRUE(again.ran);
  // The shot goes from 4 + 3 = 7 litres to 3 in four steps, so total is 4 and done ends at 3. Code
  // that waits for done to reach total would wait forever.
  EXPECT_EQ(progress.total, calc.Integration().NumSteps);
  EXPECT_EQ(progress.done, calc.Integration().NumSteps - 1);
}

TEST(DistillCalculator, NewPresAndReset) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(calc.Shot(0).ran);
  TypeShot(calc, 1, {"2", "1"}, "3");
  ASSERT_TRUE(calc.Shot(1).ran);

  // NewPres clears the results of the run but keeps every typed volume, so the same run can be
  // repeated at another pressure.
  calc.NewPres();
  EXPECT_EQ(calc.Inputs().initialCharge[0], "5");
  EXPECT_EQ(calc.Inputs().added[0][0], "2");
  EXPECT_EQ(calc.Inputs().finalVolume[0], "4");
  EXPECT_EQ(calc.Inputs().finalVolume[1], "3");
  for (int k = 0; k < kDistillShots; ++k) EXPECT_EQ(calc.Labels().finalPot[k][0], "") << k;
  // The totals come back from the fields: the charge, and each final total plus the
  // next shot's added volumes.
  const std::array<std::string, kDistillShots> totals{"10", "7", "3", "0", "0"};
  // Traced from the fields: 5 + 5 = 10 for the charge, 4 + 2 + 1 = 7 for shot 1 and 3 + 0 = 3 for
  // shot 2, which has no added volumes yet.
  EXPECT_EQ(calc.Labels().startTotal, totals);
  EXPECT_TRUE(OnlyShotOpen(calc.Controls(), 0));
  EXPECT_TRUE(calc.Controls().pressure && calc.Controls().capture && calc.Controls().initialCharge);
  EXPECT_EQ(calc.RunTable().LastRow(), 0);
  EXPECT_EQ(calc.GraphCheck(), "Run a Simulation before Graphing");
  EXPECT_TRUE(calc.Controls().graph) << "Graph stays as it was";
  EXPECT_TRUE(calc.Lines().empty()) << "the lines of the run that is gone";

  // The pressure field is open again after NewPres, and the first row of the repeated run must
  // already show the new value.
  calc.SetText(DistillField::Pressure, 0, "500");
  ASSERT_TRUE(calc.Shot(0).ran);
  EXPECT_EQ(calc.Integration().StepTable(0, DistillTable::kPressureCol), 500);
  EXPECT_EQ(calc.Integration().StepTable(0, DistillTable::kDistVolCol), 0) << "a new run starts from nothing distilled";
  EXPECT_EQ(calc.Integration().StepTable(0, 5), 0);

  // Reset goes further than NewPres: the typed volumes return to zero and the pressure to 760, in
  // the field and in the mixture state.
  calc.Reset();
  EXPECT_EQ(calc.Inputs().pressure, "760");
  EXPECT_EQ(m.state.SysPress, 760);
  EXPECT_EQ(calc.Inputs().initialCharge[0], "0");
  EXPECT_EQ(calc.Inputs().finalVolume[0], "0");
  EXPECT_EQ(calc.Labels().startTotal[0], "0");
  EXPECT_TRUE(OnlyShotOpen(calc.Controls(), 0));
  EXPECT_EQ(calc.GraphCheck(), "Run a Simulation before Graphing");
}

TEST(DistillCalculator, RangeLinesCoverTheWholeRun) {
  // Methanol's Antoine range ends at 82.85 C: the pot passes it as the methanol boils
  // off. The next shot, rich in methanol again, stays below it, and the line remains.
  PreparedMixture m({"Methanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::CaptureStepVolume, 0, "0.5");
  TypeShot(calc, 0, {"5", "5"}, "2");
  const DistillShotOutcome first = calc.Shot(0);
  ASSERT_TRUE(first.ran);
  const std::string above = "Temperature above AntTmax (83) for Methanol";
  // Three lines mean the temperature, one range warning and OK. The limit of 82.85 appears in the
  // warning as 83 because it is shown in whole degrees.
  ASSERT_EQ(first.lines.size(), 3u);
  EXPECT_EQ(first.lines[1], above);
  EXPECT_EQ(first.lines[2], "OK");
  TypeShot(calc, 1, {"20", "0"}, "20");
  const DistillShotOutcome second = calc.Shot(1);
  ASSERT_TRUE(second.ran);
  // This shows that the second shot ends below the limit, so the warning checked next stems from
  // the hotter pot of the first shot and is carried along with the run.
  EXPECT_LT(calc.Integration().StepTable(calc.Integration().NumSteps, DistillTable::kPotTempCol), 82.85);
  ASSERT_EQ(second.lines.size(), 3u);
  EXPECT_EQ(second.lines[1], above);
}

TEST(DistillCalculator, ListOrderWithModelLinesAndFailures) {
  // NRTL has no pair of n-decane with ethanol or water; the failure line stands after
  // the model and range lines.
  PreparedMixture m({"n-Decane", "Ethanol", "Water"}, ActivityModel::Nrtl);
  DistillCalculator calc(m.state);
  // A single pass is too few for the bubble point to converge, which forces failures while the
  // volumes are still valid, so the shot runs to its end.
  calc.Integration().Bubble.maxInnerPasses = 1;
  TypeShot(calc, 0, {"1", "1", "1"}, "1");
  const DistillShotOutcome out = calc.Shot(0);
  ASSERT_TRUE(out.ran);
  ASSERT_GT(out.notConverged, 0);
  const std::vector<std::string> model = NrtlWarningLines(m.models.nrtl);
  ASSERT_FALSE(model.empty());
  EXPECT_FALSE(out.complete);
  // The final pot's bubble point was not found: no temperature line, no "OK".
  ASSERT_FALSE(calc.Integration().RowSolved.back());
  // The model lines and one failure line make up the whole list. A range line, a temperature or OK
  // would change this count.
  ASSERT_EQ(out.lines.size(), model.size() + 1);
  for (size_t j = 0; j < model.size(); ++j) EXPECT_EQ(out.lines[j], model[j]);
  const std::string& failure = out.lines.back();
  // A result of 0 from rfind with start position 0 means that the text begins with these words.
  EXPECT_EQ(failure.rfind("No bubble point found for the Initial shot at its starting liquid (", 0), 0u) << failure;
  EXPECT_NE(failure.find(" of 10 bubble points)"), std::string::npos) << failure;
  EXPECT_EQ(failure.find("Bubble point not found"), std::string::npos) << failure;
  // Its rows are not drawn and their numbers are not shown.
  const DistillTable& run = calc.RunTable();
  // Rows without a solution hold NaN, which is unequal even to itself, so isnan is needed in place
  // of a comparison.
  for (int r = 1; r <= run.LastRow(); ++r) EXPECT_TRUE(std::isnan(run(r, DistillTable::kPotTempCol))) << r;
}

TEST(DistillCalculator, EveryDropIsKept) {
  // Per compound over a whole run: charged + added = distilled + left in the pot.
  struct Shot {
    std::vector<std::string> added;
    std::string finalTotal;
  };
  struct Run {
    ActivityModel model;
    std::vector<std::string> names;
    std::string step;
    std::vector<Shot> shots;  // the first is the initial charge
    bool clamps;              // a compound runs out: its pot fraction is held at 0
  };
  // For the first run, benzene enters as 5 + 3 + 1 = 9 litres and toluene as 5 + 0 + 1 = 6. The
  // shots distil 6, 2 and 4.5 litres and leave 2.5, which makes up the 15 put in. The balance is
  // checked for each compound, as a right total could hide an exchange between them.
  const Run runs[] = {
      {ActivityModel::Ideal,
       {"Benzene", "Toluene"},
       "1",
       {{{"5", "5"}, "4"}, {{"3", "0"}, "5"}, {{"1", "1"}, "2.5"}},
       false},
      {ActivityModel::Unifac, {"Ethanol", "Water"}, "1", {{{"5", "5"}, "2.5"}}, false},
      {ActivityModel::Unifac, {"Ethanol", "Water"}, "1", {{{"3", "7"}, "2"}, {{"0.5", "0"}, "1.3"}}, true},
      {ActivityModel::Nrtl,
       {"Methanol", "Ethanol", "Water"},
       "0.3",
       {{{"2", "2", "2"}, "1"}, {{"1", "0.04", "1"}, "2.2"}, {{"0", "0", "0.7"}, "0.35"}},
       true},
  };
  for (const Run& run : runs) {
    const std::vector<std::string>& names = run.names;
    // An initializer list has a length fixed in the source and cannot be made from a vector, so
    // two and three names need a branch each.
    auto m = names.size() == 2
                 ? std::make_unique<PreparedMixture>(std::initializer_list<std::string>{names[0], names[1]}, run.model)
                 : std::make_unique<PreparedMixture>(std::initializer_list<std::string>{names[0], names[1], names[2]},
                                                     run.model);
    DistillCalculator calc(m->state);
    calc.SetText(DistillField::StepVolume, 0, run.step);
    const int n = static_cast<int>(run.names.size());
    // Slot 0 stays unused, so that put is counted from 1 like the compounds in CumDistFrac and
    // PotFracCol. The typed volumes count from 0, hence the i - 1 below.
    std::vector<double> put(static_cast<size_t>(n) + 1, 0.0);
    bool clamped = false;
    for (int k = 0; k < static_cast<int>(run.shots.size()); ++k) {
      TypeShot(calc, k, run.shots[k].added, run.shots[k].finalTotal);
      for (int i = 1; i <= n; ++i) put[i] += TextValue(run.shots[k].added[i - 1]);
      const DistillShotOutcome out = calc.Shot(k);
      ASSERT_TRUE(out.ran) << run.names[0] << " " << k << ": " << out.refusal.value_or("");
      EXPECT_TRUE(out.complete);
      const DistillTable& t = calc.Integration().StepTable;
      // The pot must end exactly on the typed total even where the span is no multiple of the
      // step, such as 5 litres in steps of 0.3.
      EXPECT_EQ(t(t.LastRow(), DistillTable::kPotVolCol), TextValue(run.shots[k].finalTotal));
      // A held fraction is exactly zero, while one that merely became small is not, so an exact
      // comparison tells them apart.
      for (int i = 1; i <= n; ++i) clamped = clamped || t(t.LastRow(), t.PotFracCol(i)) == 0.0;
    }
    const DistillIntegration& d = calc.Integration();
    const DistillTable& t = d.StepTable;
    for (int i = 1; i <= n; ++i) {
      // CumDistFrac is the compound's share of all that has distilled since the run began, so
      // multiplying it by DistVol covers every shot and not just the last.
      const double distilled = d.DistVol * d.CumDistFrac[i];
      const double left = d.FinalVol * t(t.LastRow(), t.PotFracCol(i));
      EXPECT_NEAR(distilled + left, put[i], 1e-9) << run.names[0] << ", compound " << i;
    }
    // This proves that the cases meant to exhaust a compound do so, and that the others pass
    // without any fraction being held at zero.
    EXPECT_EQ(clamped, run.clamps) << run.names[0];
  }
}

TEST(DistillCalculator, ExhaustedCompoundGivesFiniteResults) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  TypeShot(calc, 0, {"3", "7"}, "2");
  const DistillShotOutcome out = calc.Shot(0);
  ASSERT_TRUE(out.ran);
  EXPECT_EQ(out.notConverged, 0);
  EXPECT_EQ(out.lines.back(), "OK");
  // The final pot, nearly all water, boils above Ethanol's Antoine range.
  EXPECT_EQ(out.lines, (std::vector<std::string>{out.lines[0], "Temperature above AntTmax (96) for Ethanol", "OK"}));
  // Labels worked out from a NaN or an infinity would not read as numbers. A text with a bare
  // decimal point, such as "2.", does pass.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(IsWholeNumber(calc.Labels().finalPot[0][i])) << calc.Labels().finalPot[0][i];
  EXPECT_EQ(calc.Labels().finalPot[0][1], "2.");
}

TEST(SampleShotRows, RowsTakenFromAShot) {
  struct Case {
    double captureStep;
    std::vector<double> potVolumes;  // taken rows
  };
  // A shot from 10 to 3 litres in steps of 1; the last row is always taken.
  const Case cases[] = {
      {5, {10, 5, 3}},
      {2, {10, 8, 6, 4, 3}},
      {1, {10, 9, 8, 7, 6, 5, 4, 3}},
      {0.5, {10, 9, 8, 7, 6, 5, 4, 3}},  // below the step: every row
      {7, {10, 3}},                      // the last row meets the test
      {20, {10, 3}},
  };
  // The table has eight rows, 0 to 7. Row b has b litres distilled and 10 - b in the pot, so a row
  // can be recognised by its pot volume.
  DistillTable steps(0, 8, 1);
  for (int b = 0; b <= 7; ++b) {
    steps(b, 0) = 10 - b;
    steps(b, DistillTable::kDistVolCol) = b;
    steps(b, 1) = 1;
  }
  for (const Case& c : cases) {
    DistillTable rows;
    // With a capture step of 5 the rows at 10 and 5 are taken and 3 is added as the last. With 7
    // the last row is already due, since 10 - 3 = 7, and it must not appear twice.
    SampleShotRows(steps, c.captureStep, rows);
    ASSERT_EQ(rows.RowCount(), static_cast<int>(c.potVolumes.size())) << c.captureStep;
    EXPECT_EQ(rows.FirstRow(), 1);
    for (int j = 1; j <= rows.RowCount(); ++j) {
      EXPECT_EQ(rows(j, 0), c.potVolumes[j - 1]) << c.captureStep;
      EXPECT_EQ(rows(j, DistillTable::kDistVolCol), 10 - c.potVolumes[j - 1]);
    }
  }
  // A row whose bubble points were not found keeps its pressure and volumes only.
  std::vector<bool> solved(8, true);
  // The flags are indexed by step row. Row 5 holds 5 litres and becomes the second row taken, so
  // the NaN values are expected in sampled row 2.
  solved[5] = false;
  DistillTable rows;
  SampleShotRows(steps, 5, rows, solved);
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows(2, DistillTable::kPotVolCol), 5);
  EXPECT_EQ(rows(2, DistillTable::kDistVolCol), 5);
  EXPECT_TRUE(std::isnan(rows(2, DistillTable::kPotTempCol)));
  EXPECT_TRUE(std::isnan(rows(2, 1)));
  // The row after the unsolved one keeps its fraction of 1, so the blanking does not spread to its
  // neighbours.
  EXPECT_EQ(rows(3, 1), 1);
}

}  // namespace
}  // namespace morvath
