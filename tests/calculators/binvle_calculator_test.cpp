#include "calculators/binvle_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/capture_target.h"
#include "simple_test_support.h"

namespace morvath {
namespace {

using simpletest::Captures;
using simpletest::IdealState;
using simpletest::kEthanol;
using simpletest::kMethanol;
using simpletest::kWater;
using simpletest::QuietResultsWindow;

// Ethanol with an Antoine range the table leaves on both sides.
const CmpdRecord kNarrow{"Narrow", 46.069, 0.7893, 8.211847, 1648.22, 230.918, 80, 90};

// A results window that throws when shown, used to make a capture fail after the calculation
// itself has succeeded.
class BrokenResults : public QuietResultsWindow {
public:
  void ShowMinimized() override { throw WorkbookError("no results window"); }
};

using BinVLEWindow = simpletest::CalculatorWindow<BinVLECalculator, BinVLEInputs>;

TEST(BinVLECellText, FormatsThenCutsToSevenCharacters) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {760, "760.000"},
      {0, "0.00000"},
      {0.123456789, "0.12346"},
      {1, "1.00000"},
      {78.2845, "78.2845"},
      {12.3456789, "12.3456"},
      {-1.234567, "-1.2345"},
      {-0.000001, "0.00000"},
      {12345.678, "12345.6"},
      {123456.7, "123456."},
      {1234567, "1234567"},
      // Wider than the cell: the digits before the point all stay.
      {12345678, "12345678"},
      {10360433.6, "10360433"},
      {-1234567.5, "-1234567"},
      {2.5e15, "2500000000000000"},
      {99.999999, "100.000"},
      {NAN, ""},
      {INFINITY, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BinVLECalculator::CellText(c.value), c.text) << c.value;
}

// Activation alone must set the caption, labels and default axes, and turn the pressure text into
// the number in the shared state. Columns 3 and 8 are LVF(1) and VVF(1). Grid and graph stay
// hidden until something has been calculated.
TEST(BinVLEActivation, SetsCaptionLabelsPressureAndDefaultAxes) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  EXPECT_EQ(w.calc.Caption(), "Binary Morvath (Ideal)");
  EXPECT_EQ(w.calc.Compound1Label(), "Cmpd 1: Methanol");
  EXPECT_EQ(w.calc.Compound2Label(), "Cmpd 2: Ethanol");
  EXPECT_EQ(w.inputs.pressure, "760");
  EXPECT_EQ(w.state.SysPress, 760);
  EXPECT_EQ(w.calc.XAxisCol(), 3);
  EXPECT_EQ(w.calc.YAxisCol(), 8);
  EXPECT_EQ(w.calc.ActiveAxis(), Axis::None);
  EXPECT_FALSE(w.grid.Visible());
  EXPECT_FALSE(w.calc.Graph().visible);
}

TEST(BinVLECalculate, FillsTheWholeTableWithHeadingsUnitsAndCutTexts) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  const auto out = w.Calculate();

  EXPECT_EQ(out.lines, std::vector<std::string>{"OK"});
  EXPECT_TRUE(out.gridVisible);
  // Two heading rows and 201 points make 203 rows. The points run in steps of 1/200 in LVF(1),
  // from 0 in row 2 to 1 in row 202.
  ASSERT_EQ(w.grid.Rows(), 203);
  ASSERT_EQ(w.grid.Cols(), 14);
  EXPECT_EQ(w.grid.FixedRows(), 2);
  EXPECT_EQ(w.grid.FixedCols(), 0);
  const std::vector<std::string> headings = {"Press",  "Temp",   "LVF(1)", "LMF(1)", "Gam(1)", "Pv(1)",  "VMF(1)",
                                             "VVF(1)", "LVF(2)", "LMF(2)", "Gam(2)", "Pv(2)",  "VMF(2)", "VVF(2)"};
  const std::vector<std::string> units = {"(mm Hg)", "(C)", "", "", "",        "(mm Hg)", "",
                                          "",        "",    "", "", "(mm Hg)", "",        ""};
  for (int c = 0; c < 14; ++c) {
    EXPECT_EQ(w.grid.Text(0, c), headings[c]);
    EXPECT_EQ(w.grid.Text(1, c), units[c]);
    EXPECT_EQ(w.grid.ColWidth(c), 900);
    EXPECT_EQ(w.grid.ColAlignment(c), GridAlignment::Centre);
    EXPECT_EQ(w.grid.FixedAlignment(c), GridAlignment::Centre);
  }
  // Row 2 is pure compound 2, row 202 pure compound 1.
  EXPECT_EQ(w.grid.Text(2, 0), "760.000");
  EXPECT_EQ(w.grid.Text(2, 2), "0.00000");
  EXPECT_EQ(w.grid.Text(2, 8), "1.00000");
  EXPECT_EQ(w.grid.Text(202, 2), "1.00000");
  EXPECT_EQ(w.grid.Text(202, 8), "0.00000");
  // Row 102 is 100 steps past row 2, so the fraction is 100/200 = 0.5.
  EXPECT_EQ(w.grid.Text(102, 2), "0.50000");
  EXPECT_EQ(w.grid.Text(2, 4), "1.00000");  // Ideal: gamma 1
  // Methanol boils near 64.7 C, ethanol near 78.3 C at 760 mm Hg.
  EXPECT_NEAR(w.calc.Data()(1, 2), 78.3, 0.5);
  EXPECT_NEAR(w.calc.Data()(201, 2), 64.7, 0.5);
  // Every grid text must be the cut form of the stored value, which ties the display to Data()
  // without repeating 2814 expected numbers.
  for (int r = 2; r < 203; ++r)
    for (int c = 0; c < 14; ++c) ASSERT_EQ(w.grid.Text(r, c), BinVLECalculator::CellText(w.calc.Data()(r - 1, c + 1)));
  EXPECT_EQ(w.grid.Text(2, 1).size(), 7u);
}

// Calculate ends as if the user had just entered the Y field: its text is selected, it has the
// focus, and the grid's current cell is the heading of its column. Grid column 7 is data column 8,
// VVF(1).
TEST(BinVLECalculate, PlotsVVF1AgainstLVF1WithTheDiagonalAndFocusesTheYAxis) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  w.Calculate();

  EXPECT_EQ(w.calc.XAxis().text, "LVF(1)");
  EXPECT_EQ(w.calc.YAxis().text, "VVF(1)");
  EXPECT_EQ(w.calc.XAxis().selLength, 0);
  EXPECT_EQ(w.calc.YAxis().selStart, 0);
  // Six characters is the whole of "VVF(1)", so the entire field is selected.
  EXPECT_EQ(w.calc.YAxis().selLength, 6);
  EXPECT_EQ(w.calc.Focus(), BinVLEFocus::YAxis);
  EXPECT_EQ(w.calc.ActiveAxis(), Axis::Y);
  EXPECT_EQ(w.grid.Row(), 0);
  EXPECT_EQ(w.grid.Col(), 7);

  const BinVLEGraph& g = w.calc.Graph();
  EXPECT_TRUE(g.visible);
  EXPECT_EQ(g.title, "VVF(1) vs. LVF(1)");
  ASSERT_EQ(g.sets.size(), 2u);
  // Set 0 is the curve and set 1 the diagonal, whose y values repeat its x values.
  EXPECT_EQ(g.sets[0].colourIndex, 1);
  EXPECT_EQ(g.sets[1].colourIndex, 0);
  ASSERT_EQ(g.sets[0].x.size(), 201u);
  for (int i = 1; i <= 201; ++i) {
    EXPECT_EQ(g.sets[0].x[i - 1], w.calc.Data()(i, 3));
    EXPECT_EQ(g.sets[0].y[i - 1], w.calc.Data()(i, 8));
    EXPECT_EQ(g.sets[1].y[i - 1], g.sets[1].x[i - 1]);
  }
}

// Follows one session step by step, each step relying on the state left by the one before. The
// field last left decides which axis a grid pick changes; the picked row does not matter, only its
// column, and the current cell moves to the heading.
TEST(BinVLEGridPick, GoesToTheAxisFieldLastLeftAndKeepsItThroughRecalculation) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  w.Calculate();

  // Straight from the Y field to the grid: a cell of "Press" becomes the Y axis.
  w.calc.LeaveYAxis();
  w.grid.Pick(57, 0);
  EXPECT_EQ(w.grid.Row(), 0);
  // Grid column 0 is data column 1.
  EXPECT_EQ(w.calc.YAxisCol(), 1);
  EXPECT_EQ(w.calc.YAxis().text, "Press");
  EXPECT_EQ(w.calc.Focus(), BinVLEFocus::YAxis);
  EXPECT_EQ(w.calc.Graph().title, "Press vs. LVF(1)");

  // Click into X, then to the grid: "Press" as X plots against a constant.
  w.calc.ClickXAxis();
  EXPECT_EQ(w.calc.XAxis().selLength, 6);
  EXPECT_EQ(w.calc.YAxis().selLength, 0);
  w.calc.LeaveXAxis();
  EXPECT_EQ(w.calc.XAxis().selLength, 0);
  // Without the diagonal the graph holds one set, which the size check below relies on.
  w.calc.SetPlotXvsX(false);
  w.grid.Pick(150, 0);
  EXPECT_EQ(w.calc.XAxisCol(), 1);
  EXPECT_EQ(w.calc.XAxis().text, "Press");
  EXPECT_EQ(w.calc.XAxis().selLength, 5);
  EXPECT_EQ(w.calc.Focus(), BinVLEFocus::XAxis);
  ASSERT_EQ(w.calc.Graph().sets.size(), 1u);
  for (double x : w.calc.Graph().sets[0].x) EXPECT_EQ(x, 760);

  // A further pick goes on changing the same axis.
  w.grid.Pick(3, 1);
  // No field was left again since the last pick, yet X is still the target.
  EXPECT_EQ(w.calc.XAxisCol(), 2);
  EXPECT_EQ(w.calc.XAxis().text, "Temp");

  // The chosen axes survive a new calculation; activation brings back 3 and 8.
  w.inputs.plotXvsX = true;
  w.Calculate();
  EXPECT_EQ(w.calc.Graph().title, "Press vs. Temp");
  EXPECT_EQ(w.calc.Graph().sets.size(), 2u);
  // Activation resets the column numbers only, so for a while they disagree with the texts in the
  // fields.
  w.calc.Activate(w.inputs);
  EXPECT_EQ(w.calc.XAxisCol(), 3);
  EXPECT_EQ(w.calc.YAxisCol(), 8);
  EXPECT_EQ(w.calc.XAxis().text, "Temp");  // the fields are left as they are
}

// The grid is sized by hand so that a cell can be picked with no calculation done. With no target
// axis the pick changes neither column but still draws, and the two empty field texts leave just "
// vs. " as the title.
TEST(BinVLEGridPick, BeforeAnyAxisFieldWasLeftOnlyDraws) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  w.grid.SetRows(203);
  w.grid.SetCols(14);
  w.grid.Pick(5, 4);
  EXPECT_EQ(w.calc.XAxisCol(), 3);
  EXPECT_EQ(w.calc.YAxisCol(), 8);
  EXPECT_EQ(w.calc.XAxis().text, "");
  EXPECT_TRUE(w.calc.Graph().visible);
  EXPECT_EQ(w.calc.Graph().title, " vs. ");
}

TEST(BinVLEAxisFields, RefuseEveryKeyWithABeep) {
  // The casts give the braced list one element type; a mix of char and int would not compile. 8
  // and 13 are Backspace and Enter, so even deleting is refused.
  for (int key : {int('a'), int('1'), int('.'), 8, 13}) {
    bool beep = false;
    EXPECT_EQ(BinVLECalculator::AxisKeyPress(key, beep), 0);
    EXPECT_TRUE(beep);
  }
}

// A changed pressure makes the shown results stale, so grid, graph and lines go at once, before
// the new text is checked. Leaving the field returns the message for a bad text, or nothing for a
// good one.
TEST(BinVLEPressureField, HidesResultsOnChangeAndValidatesOnLeaving) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  w.Calculate();
  w.calc.PressureChanged();
  EXPECT_FALSE(w.grid.Visible());
  EXPECT_FALSE(w.calc.Graph().visible);
  EXPECT_TRUE(w.calc.Lines().empty());
  EXPECT_EQ(BinVLECalculator::LeavePressure("0"), "Enter a valid Pressure");
  EXPECT_EQ(BinVLECalculator::LeavePressure("abc"), "Enter a valid Pressure");
  EXPECT_EQ(BinVLECalculator::LeavePressure("500"), std::nullopt);
}

TEST(BinVLEWarnings, AtMostOneRangeLineOfEachKindPerCompound) {
  struct Case {
    CmpdRecord first, second;
    std::vector<std::string> lines;
  };
  // Water boils near 100 C, above ethanol's limit of 96, and many points lie beyond it, yet one
  // line is expected. The narrow range of 80 to 90 is left below by its own compound, boiling near
  // 78.3 C, and above by water. "OK" still closes the list, since a range warning does not make a
  // calculation incomplete.
  const Case cases[] = {
      {kMethanol, kEthanol, {"OK"}},
      {kWater, kEthanol, {"Temperature above AntTmax (96) for Ethanol", "OK"}},
      {kNarrow,
       kWater,
       {"Temperature below AntTmin (80) for Narrow", "Temperature above AntTmax (90) for Narrow", "OK"}},
  };
  for (const Case& c : cases) {
    BinVLEWindow w(IdealState({c.first, c.second}));
    EXPECT_EQ(w.Calculate().lines, c.lines) << c.first.Name << "/" << c.second.Name;
  }
}

// A pressure of 0 fails all 201 points. Then the reason is the only line, with no range warnings
// and no "OK", and neither grid nor graph is shown.
TEST(BinVLEWarnings, WithoutAnyBubblePointOnlyTheMessageIsShown) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  w.inputs.pressure = "0";  // Calculate has no check of its own
  Captures captures;
  const auto out = w.Calculate(&captures.target);
  EXPECT_EQ(out.notConverged, 201);
  EXPECT_FALSE(out.complete);
  EXPECT_EQ(out.lines, (std::vector<std::string>{
                           "No bubble point found for any of the 201 points: the pressure is not a positive number"}));
  EXPECT_FALSE(out.gridVisible);
  EXPECT_FALSE(w.calc.Graph().visible);
  // The capture holds the caption, the conditions and the message, and no table.
  const Worksheet& sheet = captures.Last();
  // Rows 1 to 4 hold the caption, both compounds and the condition, so the message falls in row 5
  // and the empty row 6 proves that no headings follow.
  EXPECT_EQ(sheet.Cell(5, 1), CellValue::Text(out.lines[0]));
  EXPECT_EQ(sheet.Cell(6, 1), CellValue());
}

// A single failed point must not spoil the other 200: they are still shown, plotted and captured,
// while the result counts as incomplete.
TEST(BinVLEWarnings, PointsWithoutABubblePointAreEmptyInGridGraphAndCapture) {
  // Compound 2 alone never reaches 760 mm Hg (at most 10^2): the first point fails.
  const CmpdRecord heavy{"Heavy", 100, 1, 2, 1500, 200, 0, 300};
  BinVLEWindow w(IdealState({kMethanol, heavy}));
  // Bounds the search, so the point that cannot converge ends with the pass-limit message.
  w.calc.Bubble.maxInnerPasses = 2000;
  Captures captures;
  const auto out = w.Calculate(&captures.target);
  EXPECT_EQ(out.notConverged, 1);
  EXPECT_FALSE(out.complete);
  EXPECT_EQ(out.lines.back(), "No bubble point found for 1 of the 201 points: no convergence within the pass limit");
  // Grid row 2 is the first point: pressure and liquid shown, the rest empty.
  for (int c = 0; c < BinVLECalculator::kGridCols; ++c) {
    // These are Press and the liquid volume and mole fractions of both compounds, known before any
    // bubble point is sought. Temperature, gammas, vapour pressures and vapour fractions depend on
    // the solution.
    const bool shown = c == 0 || c == 2 || c == 3 || c == 8 || c == 9;
    EXPECT_EQ(w.grid.Text(2, c).empty(), !shown) << c;
  }
  EXPECT_FALSE(w.grid.Text(3, 1).empty());
  // The graph leaves the point out; the capture leaves its cells empty.
  ASSERT_FALSE(w.calc.Graph().sets.empty());
  EXPECT_EQ(w.calc.Graph().sets[0].x.size(), 200u);
  const Worksheet& sheet = captures.Last();
  // The lines start in row 5 and two heading rows follow them, so with two lines the first point
  // is in row 5 + 2 + 2 = 9.
  const int firstRow = 5 + static_cast<int>(out.lines.size()) + 2;
  EXPECT_EQ(sheet.Cell(firstRow, 2), CellValue());
  // The liquid fraction is a real 0 here, to be told apart from the empty temperature cell beside
  // it.
  EXPECT_EQ(sheet.Cell(firstRow, 3), CellValue::Number(0));
  EXPECT_TRUE(sheet.Cell(firstRow + 1, 2).isNumber());
}

// Reads a worksheet cell back as text or number.
std::string TextAt(const Worksheet& sheet, int row, int col) {
  // A cell that is not text comes back as an empty string, so comparing it with an expected text
  // fails instead of throwing.
  const CellValue v = sheet.Cell(row, col);
  return v.isText() ? v.text() : std::string();
}

TEST(BinVLECapture, WritesCaptionConditionsListHeadingsAndTheTableAtFullPrecision) {
  struct Case {
    CmpdRecord first, second;
    std::string pressure;
    std::string pressureLine;
    int n;
  };
  const Case cases[] = {
      {kMethanol, kEthanol, "760", "Pressure = 760. mm Hg", 1},
      {kNarrow, kWater, "760.25", "Pressure = 760.25 mm Hg", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressureLine);
    BinVLEWindow w(IdealState({c.first, c.second}));
    ResultsWorkbook results;
    QuietResultsWindow app;
    CaptureTarget target(results, app);
    w.inputs.pressure = c.pressure;
    const auto out = w.Calculate(&target);
    ASSERT_TRUE(out.capture);
    ASSERT_EQ(out.capture->status, CaptureReport::Status::Written);
    ASSERT_EQ(static_cast<int>(out.lines.size()), c.n);
    ASSERT_NE(results.ResultsBook(), nullptr);
    const Worksheet& sheet = results.ResultsBook()->ByPosition(1);
    EXPECT_EQ(sheet.Name(), "1");

    EXPECT_EQ(TextAt(sheet, 1, 1), w.calc.Caption());
    EXPECT_EQ(TextAt(sheet, 2, 1), "Cmpd 1: " + c.first.Name);
    EXPECT_EQ(TextAt(sheet, 3, 1), "Cmpd 2: " + c.second.Name);
    EXPECT_EQ(TextAt(sheet, 4, 1), c.pressureLine);
    for (int k = 0; k < c.n; ++k) EXPECT_EQ(TextAt(sheet, 5 + k, 1), out.lines[k]);
    EXPECT_EQ(TextAt(sheet, 5 + c.n, 1), "Press");
    EXPECT_EQ(TextAt(sheet, 5 + c.n, 14), "VVF(2)");
    EXPECT_EQ(TextAt(sheet, 6 + c.n, 1), "(mm Hg)");
    EXPECT_EQ(TextAt(sheet, 6 + c.n, 12), "(mm Hg)");
    EXPECT_TRUE(sheet.Cell(6 + c.n, 3).isEmpty());
    for (int i = 1; i <= 201; ++i)
      for (int j = 1; j <= 14; ++j) {
        const CellValue v = sheet.Cell(6 + c.n + i, j);
        ASSERT_TRUE(v.isNumber()) << i << "," << j;
        ASSERT_EQ(v.number(), w.calc.Data()(i, j));
      }
    EXPECT_EQ(sheet.LastRow(), 207 + c.n);
    EXPECT_EQ(sheet.LastCol(), 14);
  }
}

// With the box unticked a usable target must stay untouched, so no results workbook comes into
// being. In the second half the window throws; the error has to end up in the capture report, and
// not escape from Calculate or hide the results already shown.
TEST(BinVLECapture, OnlyWhenTickedAndAFailureKeepsTheResults) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  ResultsWorkbook results;
  QuietResultsWindow quiet;
  CaptureTarget target(results, quiet);
  w.capture = false;
  w.Calculate(&target);
  EXPECT_EQ(results.ResultsBook(), nullptr);

  BrokenResults broken;
  CaptureTarget failing(results, broken);
  w.capture = true;
  const auto out = w.Calculate(&failing);
  ASSERT_TRUE(out.capture);
  EXPECT_EQ(out.capture->status, CaptureReport::Status::Failed);
  EXPECT_EQ(out.capture->text, "The calculation could not be captured: no results window");
  // The capture failure is reported apart from the calculation's own lines.
  EXPECT_EQ(out.lines, std::vector<std::string>{"OK"});
  EXPECT_TRUE(w.grid.Visible());
  EXPECT_TRUE(w.calc.Graph().visible);
}

// With the temperature constant the rows are bubble pressures at it: the pressure column
// varies, the temperature column does not, the rest as before; the capture's condition
// row names the temperature; the ends are the pure vapour pressures.
TEST(BinVLEIsothermal, BubblePressuresAtTheTemperatureInTheSameLayout) {
  BinVLEWindow w(IdealState({kMethanol, kEthanol}));
  EXPECT_EQ(w.inputs.constant, BinVLEConstant::Pressure);
  EXPECT_EQ(w.inputs.temperature, "25");
  EXPECT_EQ(BinVLECalculator::LeaveTemperature("-273"), "Enter a valid Temperature");
  EXPECT_EQ(BinVLECalculator::LeaveTemperature("40"), std::nullopt);
  w.inputs.constant = BinVLEConstant::Temperature;
  w.inputs.temperature = "40";
  ResultsWorkbook results;
  QuietResultsWindow app;
  CaptureTarget target(results, app);
  const auto out = w.Calculate(&target);
  EXPECT_EQ(out.notConverged, 0);
  EXPECT_EQ(out.lines, std::vector<std::string>{"OK"});
  EXPECT_EQ(w.calc.Constant(), BinVLEConstant::Temperature);
  EXPECT_EQ(w.calc.ConditionLine(), "Temperature = 40. C");
  const BinVLEData& d = w.calc.Data();
  // Columns used here: 1 pressure, 2 temperature, 4 and 10 the liquid mole fractions, 6 and 12 the
  // vapour pressures, 7 the vapour mole fraction of compound 1.
  for (int i = 1; i <= 201; ++i) {
    ASSERT_NEAR(d(i, 2), 40, 1e-12) << i;
    // Ideal: the pressure is the mole-fraction weighted vapour pressures.
    ASSERT_NEAR(d(i, 1), d(i, 4) * d(i, 6) + d(i, 10) * d(i, 12), 1e-9 * d(i, 1)) << i;
    // Raoult's law: the vapour fraction is the compound's share of the total pressure.
    ASSERT_NEAR(d(i, 7), d(i, 4) * d(i, 6) / d(i, 1), 1e-12) << i;
    // The first row has no predecessor to compare with. Pressure must rise strictly as methanol
    // replaces ethanol.
    if (i > 1) {
      ASSERT_GT(d(i, 1), d(i - 1, 1)) << i;  // methanol is the lighter
    }
  }
  // Pure compound 2 must match its vapour pressure exactly, pure compound 1 within a relative
  // 1e-9.
  EXPECT_EQ(d(1, 1), d(1, 12));
  EXPECT_NEAR(d(201, 1), d(201, 6), 1e-9 * d(201, 6));
  EXPECT_EQ(w.grid.Text(0, 0), "Press");
  EXPECT_EQ(w.grid.Text(2, 1), "40.0000");
  EXPECT_EQ(w.grid.Text(2, 0), BinVLECalculator::CellText(d(1, 1)));
  EXPECT_EQ(w.calc.Graph().title, "VVF(1) vs. LVF(1)");

  const Worksheet& sheet = results.ResultsBook()->ByPosition(1);
  EXPECT_EQ(TextAt(sheet, 4, 1), "Temperature = 40. C");
  EXPECT_EQ(TextAt(sheet, 6, 1), "Press");
  // One message line puts the first point in row 4 + 1 + 2 + 1 = 8, and the 201st in row 208.
  EXPECT_EQ(sheet.Cell(8, 1).number(), d(1, 1));
  EXPECT_EQ(sheet.LastRow(), 208);

  // Back to the pressure, and activation resets the choice.
  w.inputs.constant = BinVLEConstant::Pressure;
  w.Calculate();
  EXPECT_EQ(w.calc.ConditionLine(), "Pressure = 760. mm Hg");
  // Point 101 is the middle of the table, so the pressure column is constant again away from the
  // ends too.
  EXPECT_EQ(w.calc.Data()(101, 1), 760);
  w.inputs.constant = BinVLEConstant::Temperature;
  // Activate writes to the inputs it is given, which is how the choice returns to Pressure.
  w.calc.Activate(w.inputs);
  EXPECT_EQ(w.inputs.constant, BinVLEConstant::Pressure);
}

TEST(BinVLEIsothermal, PointsWithoutABubblePressureAreListedAndShowNothing) {
  // At water's Antoine pole its vapour pressure is 0 or infinite.
  BinVLEWindow w(IdealState({kMethanol, kWater}));
  w.inputs.constant = BinVLEConstant::Temperature;
  w.inputs.temperature = "-230.17";
  const auto out = w.Calculate();
  // Only a lower bound, because the count depends on how the pole comes out: a vapour pressure of
  // 0 fails the row of pure water, an infinite one fails more. For the same reason the message is
  // checked around its number, first as a prefix and then by the text that follows.
  EXPECT_GE(out.notConverged, 1);
  EXPECT_FALSE(out.complete);
  // Two range lines (the temperature is below both ranges), then the points without one.
  ASSERT_EQ(out.lines.size(), 3u);
  EXPECT_EQ(out.lines[2].rfind("No bubble pressure found for ", 0), 0u) << out.lines[2];
  EXPECT_NE(out.lines[2].find(" of the 201 points: the total vapour pressure is zero, negative or not finite"),
            std::string::npos)
      << out.lines[2];
  EXPECT_EQ(w.grid.Text(2, 0), "");  // pure water
  // The liquid composition does not depend on the pressure, so it is shown even where the pressure
  // cell is empty.
  EXPECT_EQ(w.grid.Text(2, 2), "0.00000");
}

}  // namespace
}  // namespace morvath
