/*
 * Pins what a capture of a distillation run leaves on a worksheet: a caption block, the
 * calculator's list lines, two heading rows, then the sampled rows. The tests type a charge and a
 * final volume, run the shot and hand the run to a capture target, then compare cells with the
 * calculator's own Lines and RunTable. Shots have to run in order, since a later one starts from
 * the pot the one before left. Shots of one run share a worksheet while the results book stays
 * open, and a new run opens another.
 */
#include <gtest/gtest.h>

#include "calculators/distill_calculator.h"
#include "distill_test_state.h"

namespace morvath {
namespace {

using test::Captures;
using test::PreparedMixture;
using test::ShotAndCapture;
using test::TypeShot;

// A cell that holds no text reads as empty, so a number where text is expected fails the
// comparison instead of asking the cell for text it lacks.
std::string TextAt(const Worksheet& sheet, int row, int col) {
  const CellValue v = sheet.Cell(row, col);
  return v.isText() ? v.text() : std::string();
}

TEST(DistillCapture, RowsOfTheRunAfterTwoShots) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  Captures capture;
  calc.SetText(DistillField::CaptureStepVolume, 0, "2");
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(ShotAndCapture(calc, 0, capture.target).outcome.ran);
  ASSERT_EQ(capture.results.ResultsBook()->Count(), 1);
  // Taken before the second shot, as RunTable grows with it. With a capture step of 2 the first
  // shot samples 10, 8, 6 and 4 litres, 4 rows; the second starts at 4 + 1 + 2 = 7 and adds 7, 5
  // and 3, so R below is 7.
  const int firstShotRows = calc.RunTable().LastRow();
  TypeShot(calc, 1, {"1", "2"}, "3");
  const test::CapturedShot out = ShotAndCapture(calc, 1, capture.target);
  ASSERT_TRUE(out.outcome.ran);
  ASSERT_TRUE(out.capture);
  EXPECT_EQ(out.capture->status, CaptureReport::Status::Written);

  // The second shot rewrote the run's worksheet.
  ASSERT_EQ(capture.results.ResultsBook()->Count(), 1);
  const Worksheet& sheet = capture.Last();
  EXPECT_EQ(sheet.Name(), "1");
  // The number of list lines is not fixed, so the rows below them are placed by L: the lines fill
  // rows 5 to 4 + L, headings and units take the next two, and table row r lands on 6 + L + r.
  const int L = static_cast<int>(calc.Lines().size());
  const int R = calc.RunTable().LastRow();
  ASSERT_GT(R, firstShotRows);
  EXPECT_EQ(TextAt(sheet, 1, 1), "Simple Distillation Calculator (UNIFAC)");
  EXPECT_EQ(TextAt(sheet, 2, 1), "Cmpd  1=  Ethanol");
  EXPECT_EQ(TextAt(sheet, 3, 1), "Cmpd  2=  Water");
  EXPECT_EQ(TextAt(sheet, 4, 1), "Pressure = 760. mm Hg");
  for (int j = 0; j < L; ++j) EXPECT_EQ(TextAt(sheet, 5 + j, 1), calc.Lines()[j]);
  EXPECT_EQ(TextAt(sheet, 4 + L, 1), "OK");
  // Four fixed columns, then three groups with one column per compound: 4 + 3 * 2 = 10.
  const std::vector<std::string> heading{"Pressure", "Temperature", "Total",    "Total",    "Pot",
                                         "Pot",      "Dif Dist",    "Dif Dist", "Cum Dist", "Cum Dist"};
  const std::vector<std::string> units{"(mm Hg)", "(C)",    "Dist Vol", "Pot Vol", "VF( 1)",
                                       "VF( 2)",  "VF( 1)", "VF( 2)",   "VF( 1)",  "VF( 2)"};
  for (int c = 1; c <= 10; ++c) {
    EXPECT_EQ(TextAt(sheet, 5 + L, c), heading[c - 1]) << c;
    EXPECT_EQ(TextAt(sheet, 6 + L, c), units[c - 1]) << c;
  }
  for (int r = 1; r <= R; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const CellValue v = sheet.Cell(6 + L + r, c);
      ASSERT_TRUE(v.isNumber()) << r << ", " << c;
      // Worksheet column 1 matches table column kFirstCol. The comparison is exact, so a capture
      // that rounded the numbers would fail.
      EXPECT_EQ(v.number(), calc.RunTable()(r, DistillTable::kFirstCol + c - 1)) << r << ", " << c;
    }
  }
  EXPECT_EQ(sheet.LastRow(), 6 + L + R);
  EXPECT_EQ(sheet.LastCol(), 10);

  // A new run gets a worksheet of its own.
  calc.NewPres();
  // The typed charge and final volume survive NewPres, so shot 0 runs again without typing.
  ASSERT_TRUE(ShotAndCapture(calc, 0, capture.target).outcome.ran);
  EXPECT_EQ(capture.results.ResultsBook()->Count(), 2);
  EXPECT_EQ(capture.Last().Name(), " 2");
  EXPECT_EQ(capture.Last().LastRow(), 6 + static_cast<int>(calc.Lines().size()) + calc.RunTable().LastRow());
}

TEST(DistillCapture, UntickedRunCapturesNothing) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Ideal);
  DistillCalculator calc(m.state);
  Captures capture;
  calc.SetCapture(false);
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(ShotAndCapture(calc, 0, capture.target).outcome.ran);
  // The book comes into being with a capture, so a null book shows that nothing was written at
  // all.
  EXPECT_EQ(capture.results.ResultsBook(), nullptr);
}

TEST(DistillCapture, ClosedResultsWindowGetsTheWholeRunAnew) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Ideal);
  DistillCalculator calc(m.state);
  Captures capture;
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(ShotAndCapture(calc, 0, capture.target).outcome.ran);
  capture.results.CloseResultsBook();
  TypeShot(calc, 1, {"1", "1"}, "3");
  const test::CapturedShot out = ShotAndCapture(calc, 1, capture.target);
  ASSERT_TRUE(out.capture);
  EXPECT_EQ(out.capture->status, CaptureReport::Status::Written);
  ASSERT_NE(capture.results.ResultsBook(), nullptr);
  EXPECT_EQ(capture.Last().Name(), "1");
  const int L = static_cast<int>(calc.Lines().size());
  // Two compound rows plus title, pressure, headings and units make the 6 rows beside L. Counting
  // the full RunTable proves that the first shot's rows were written again, not just the second's.
  EXPECT_EQ(capture.Last().LastRow(), 2 + 4 + L + calc.RunTable().LastRow());
}

// After each shot only the new rows and the lines above are written; the worksheet then
// holds the same cells as one written whole from the finished run, also where a shot
// adds list lines and moves the rows down.
TEST(DistillCapture, EachShotAddsItsRowsAndTheRunEndsAsIfWrittenWhole) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::StepVolume, 0, "0.05");
  calc.SetText(DistillField::CaptureStepVolume, 0, "0.1");
  Captures perShot;
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(ShotAndCapture(calc, 0, perShot.target).outcome.ran);
  const std::vector<const char*> finals{"3", "2", "1.5", "1"};
  for (int k = 1; k <= 4; ++k) {
    // The pot goes from 4 + 1 to 3, 3 + 1 to 2, 2 + 0 to 1.5 and 1.5 + 21 to 1 litre, so the
    // rounds include a shot without fresh charge and a long one that adds many rows.
    TypeShot(calc, k, {k == 3 ? "0" : "1", k == 4 ? "20" : "0"}, finals[static_cast<size_t>(k - 1)]);
    const test::CapturedShot shot = ShotAndCapture(calc, k, perShot.target);
    ASSERT_TRUE(shot.outcome.ran) << k;
    ASSERT_EQ(shot.capture->status, CaptureReport::Status::Written) << k;

    Captures whole;
    const DistillCalculator finished = calc;  // its capture starts from nothing
    ASSERT_EQ(finished.Capture(whole.target).status, CaptureReport::Status::Written);
    EXPECT_EQ(perShot.Last().UsedCells(), whole.Last().UsedCells()) << "after shot " << k;
  }
  EXPECT_EQ(perShot.Sheets(), 1);
}

TEST(DistillCapture, RowsBeyondTheWorksheetAreLeftOut) {
  // Every row sampled from three shots of 32000 steps: 96003 rows, of which the
  // worksheet holds 65536 - 7 - L.
  PreparedMixture m({"Water"}, ActivityModel::Ideal);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::StepVolume, 0, "0.001");
  // A capture step finer than the step volume samples every step. Distilling 32 litres at 0.001
  // gives 32000 steps plus the starting row; the later charges of 32 bring the pot from 8 back to
  // 40.
  calc.SetText(DistillField::CaptureStepVolume, 0, "0.0001");
  TypeShot(calc, 0, {"40"}, "8");
  ASSERT_TRUE(calc.Shot(0).ran);
  TypeShot(calc, 1, {"32"}, "8");
  ASSERT_TRUE(calc.Shot(1).ran);
  TypeShot(calc, 2, {"32"}, "8");
  ASSERT_TRUE(calc.Shot(2).ran);
  const int R = calc.RunTable().LastRow();
  ASSERT_EQ(R, 3 * 32001);

  Captures capture;
  const CaptureReport notice = calc.Capture(capture.target);
  const int L = static_cast<int>(calc.Lines().size());
  // Title, one compound, pressure, L lines and two heading rows come first. With L = 4 the data
  // would start on row 10, and 65536 - 10 + 1 = 65527 rows would fit.
  const int firstRow = 1 + 1 + 1 + L + 2 + 1;
  const int kept = kMaxRows - firstRow + 1;
  ASSERT_EQ(notice.status, CaptureReport::Status::Truncated);
  EXPECT_EQ(notice.text, "The worksheet holds 65536 rows: " + std::to_string(R - kept) + " of the " +
                             std::to_string(R) + " sampled rows were left out of the capture");
  const Worksheet& sheet = capture.Last();
  EXPECT_EQ(sheet.LastRow(), kMaxRows);
  // Rows are left out from the end of the run: the last worksheet row holds table row number kept.
  EXPECT_EQ(sheet.Cell(kMaxRows, 4).number(), calc.RunTable()(kept, DistillTable::kPotVolCol));
  EXPECT_EQ(sheet.Cell(firstRow, 3).number(), calc.RunTable()(1, DistillTable::kDistVolCol));
  // The run on screen keeps every row.
  EXPECT_EQ(calc.RunTable().LastRow(), R);
}

}  // namespace
}  // namespace morvath
