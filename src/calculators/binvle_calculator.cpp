#include "calculators/binvle_calculator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calculators/binvle_plot.h"
#include "calculators/capture_numbers.h"
#include "calculators/capture_target.h"
#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/standard_calculator.h"
#include "calculators/warnings.h"
#include "engine/equilibrium/binary_bubble.h"
#include "engine/equilibrium/bubble_pressure.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

constexpr int kGridColWidth = 900;

// Entry c heads data_ column c + 1. These texts also become the axis fields and the graph title,
// through GridPick.
constexpr std::array<const char*, BinVLECalculator::kGridCols> kHeadings = {"Press",  "Temp",   "LVF(1)", "LMF(1)",
                                                                            "Gam(1)", "Pv(1)",  "VMF(1)", "VVF(1)",
                                                                            "LVF(2)", "LMF(2)", "Gam(2)", "Pv(2)",
                                                                            "VMF(2)", "VVF(2)"};
constexpr std::array<const char*, BinVLECalculator::kGridCols> kUnits = {"(mm Hg)", "(C)",     "", "", "",
                                                                         "(mm Hg)", "",        "", "", "",
                                                                         "",        "(mm Hg)", "", ""};

void SelectAll(AxisField& field) {
  field.selStart = 0;
  field.selLength = static_cast<int>(field.text.size());
}

}  // namespace

BinVLEInputs BinVLEInputs::Defaults() {
  BinVLEInputs inputs;
  inputs.pressure = "760";
  inputs.temperature = "25";
  return inputs;
}

// The grid is held by reference and must outlive the calculator. The handler captures this, so the
// destructor has to remove it.
BinVLECalculator::BinVLECalculator(MixtureState& state, GridModel& grid) : state_(state), grid_(grid) {
  grid_.SetPickHandler([this] { GridPick(); });
}

BinVLECalculator::~BinVLECalculator() { grid_.SetPickHandler({}); }

void BinVLECalculator::Activate(BinVLEInputs& inputs) {
  caption_ = CalculatorCaption("Binary Morvath ", state_.ThermoModel, Bubble.precise);
  compound1Label_ = "Cmpd 1: " + state_.Cmpds[1].Name;
  compound2Label_ = "Cmpd 2: " + state_.Cmpds[2].Name;
  inputs.pressure = "760";
  inputs.constant = BinVLEConstant::Pressure;
  inputs.temperature = BinVLEInputs::Defaults().temperature;
  state_.SysPress = TextValue(inputs.pressure);
  PressureChanged();
  // Columns of data_, counted from 1: 3 is LVF(1) and 8 is VVF(1).
  xAxisCol_ = 3;
  yAxisCol_ = 8;
}

// Hides what no longer matches the inputs. Activate and Calculate use it too, to start with an
// empty list of lines; data_ itself is kept.
void BinVLECalculator::PressureChanged() {
  grid_.SetVisible(false);
  graph_.visible = false;
  lines_.clear();
}

std::optional<std::string> BinVLECalculator::LeavePressure(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

std::optional<std::string> BinVLECalculator::LeaveTemperature(const std::string& text) {
  return ValidateField(FieldKind::Temperature, text);
}

std::string BinVLECalculator::FillTable(const BinVLEInputs& inputs) {
  constant_ = inputs.constant;
  if (constant_ == BinVLEConstant::Temperature) {
    state_.SysTemp = TextValue(inputs.temperature) + kKelvinOffset;
    IsothermalBinVLEResult points = CalcBinVLEAtTemperature(state_, data_);
    notConverged_ = points.notComputed;
    liquidRanges_ = std::move(points.liquidRanges);
    return BubblePressStopReason(points.firstStop);
  }
  state_.SysPress = TextValue(inputs.pressure);
  BinVLEResult solves = CalcBinVLE(state_, data_, Bubble);
  notConverged_ = solves.notConverged;
  liquidRanges_ = std::move(solves.liquidRanges);
  return solves.firstMessage;
}

BinVLEOutcome BinVLECalculator::Calculate(const BinVLEInputs& inputs) {
  plotXvsX_ = inputs.plotXvsX;
  PressureChanged();
  const std::string firstReason = FillTable(inputs);
  FillGrid();

  activeAxis_ = Axis::X;
  grid_.SetCol(xAxisCol_ - 1);
  GridPick();
  activeAxis_ = Axis::Y;
  grid_.SetCol(yAxisCol_ - 1);
  GridPick();
  ClickYAxis();

  ShowWarnings(firstReason);
  azeotropes_ = {};
  if (!NoneSolved()) ShowAzeotropes();
  // The phase diagram's strips beside each two-liquid range.
  if (!liquidRanges_.empty())
    AddRangeEdges(liquidRanges_, data_, state_,
                  constant_ == BinVLEConstant::Temperature ? BinaryBubblePressure(state_)
                                                           : PreciseBinaryBubble(state_));
  DrawGraph();
  if (NoneSolved()) {
    // Nothing was computed that a table or a graph could show.
    grid_.SetVisible(false);
    graph_ = BinVLEGraph{};
  }

  BinVLEOutcome outcome;
  outcome.complete = notConverged_ == 0 && azeotropes_.failures.empty();
  outcome.lines = lines_;
  outcome.gridVisible = grid_.Visible();
  outcome.notConverged = notConverged_;
  return outcome;
}

CaptureReport BinVLECalculator::Capture(CaptureTarget& target) const {
  return CaptureIntoNewSheet(target, [this](Worksheet& sheet) { WriteCapture(sheet); });
}

// Refuses every key by returning 0 with a beep; the field's text is set by picking a grid column.
int BinVLECalculator::AxisKeyPress(int /*keyCode*/, bool& beep) {
  beep = true;
  return 0;
}

void BinVLECalculator::ClickXAxis() {
  SelectAll(xAxis_);
  yAxis_.selLength = 0;
  focus_ = BinVLEFocus::XAxis;
}

void BinVLECalculator::ClickYAxis() {
  SelectAll(yAxis_);
  xAxis_.selLength = 0;
  focus_ = BinVLEFocus::YAxis;
}

// The field just left stays the active axis, so a following click in the grid goes to it. Focus is
// cleared only if still here, because ClickYAxis may already have moved it.
void BinVLECalculator::LeaveXAxis() {
  activeAxis_ = Axis::X;
  xAxis_.selLength = 0;
  if (focus_ == BinVLEFocus::XAxis) focus_ = BinVLEFocus::None;
}

void BinVLECalculator::LeaveYAxis() {
  activeAxis_ = Axis::Y;
  yAxis_.selLength = 0;
  if (focus_ == BinVLEFocus::YAxis) focus_ = BinVLEFocus::None;
}

void BinVLECalculator::GridPick() {
  // Whatever row was clicked, the text is taken from the heading row.
  grid_.SetRow(0);
  if (activeAxis_ == Axis::X) {
    xAxisCol_ = grid_.Col() + 1;
    xAxis_.text = grid_.Text(grid_.Row(), grid_.Col());
    ClickXAxis();
  } else if (activeAxis_ == Axis::Y) {
    yAxisCol_ = grid_.Col() + 1;
    yAxis_.text = grid_.Text(grid_.Row(), grid_.Col());
    ClickYAxis();
  }
  DrawGraph();
}

void BinVLECalculator::DrawGraph() {
  // Leaves graph_ as it stands; Calculate resets it in this case.
  if (NoneSolved()) return;
  GraphSeries curve;
  curve.colourIndex = 1;
  // A point without its bubble point is left out of the graph.
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    // Both values are tested, so a point is dropped whole and the x and y lists stay the same
    // length.
    const double x = data_(i, xAxisCol_), y = data_(i, yAxisCol_);
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    curve.x.push_back(x);
    curve.y.push_back(y);
  }
  graph_.visible = true;
  graph_.title = yAxis_.text + " vs. " + xAxis_.text;
  graph_.sets.clear();
  if (plotXvsX_) {
    GraphSeries diagonal;
    diagonal.colourIndex = 0;
    // The line y = x over the curve's own x values. They must be copied before the curve is moved
    // into the sets.
    diagonal.x = curve.x;
    diagonal.y = curve.x;
    graph_.sets.push_back(std::move(curve));
    graph_.sets.push_back(std::move(diagonal));
  } else {
    graph_.sets.push_back(std::move(curve));
  }
}

std::string BinVLECalculator::CellText(double value) {
  if (!std::isfinite(value)) return {};
  std::string text = FormatNumber(value, "#####0.00000");
  // Decimals beyond the cell's width are cut, never the digits before the point.
  const size_t point = text.find('.');
  text.resize(std::max(std::min(text.size(), static_cast<size_t>(kCellChars)), std::min(point, text.size())));
  return text;
}

void BinVLECalculator::FillGrid() {
  grid_.SetRows(kGridRows);
  grid_.SetCols(kGridCols);
  grid_.SetFixedRows(2);
  grid_.SetFixedCols(0);
  for (int c = 0; c < kGridCols; ++c) {
    grid_.SetColWidth(c, kGridColWidth);
    grid_.SetColAlignment(c, GridAlignment::Centre);
    grid_.SetFixedAlignment(c, GridAlignment::Centre);
    grid_.SetText(0, c, kHeadings[c]);
    if (kUnits[c][0] != '\0') grid_.SetText(1, c, kUnits[c]);
  }
  // Two heading rows come first, so grid row 2 shows point 1.
  for (int r = 2; r < kGridRows; ++r)
    for (int c = 0; c < kGridCols; ++c) grid_.SetText(r, c, CellText(data_(r - 1, c + 1)));
  grid_.SetVisible(true);
}

void BinVLECalculator::ShowWarnings(const std::string& firstReason) {
  auto notFound = [&](const std::string& which) { return NotFoundLine(which, firstReason); };
  for (std::string& line : ModelWarningLines(state_)) lines_.push_back(std::move(line));
  // Stops before the Antoine checks, which need the temperatures of solved points.
  if (NoneSolved()) {
    lines_.push_back(notFound("any of the 201 points"));
    return;
  }
  // Flags are gathered over all points, so a compound gets at most one line for each side of its
  // range, however many points lie outside. Column 2 of data_ is in Celsius, hence the offset.
  for (int k = 1; k <= StepCount(state_); ++k) {
    bool belowRange = false;
    bool aboveRange = false;
    for (int i = 1; i <= BinVLEData::kPoints; ++i) {
      const int range = CheckAntoineRange(state_, k, data_(i, 2) + kKelvinOffset);
      if (range < 0) belowRange = true;
      if (range > 0) aboveRange = true;
    }
    if (belowRange) lines_.push_back(AntoineRangeLine(state_.Cmpds[k], false));
    if (aboveRange) lines_.push_back(AntoineRangeLine(state_.Cmpds[k], true));
  }
  if (notConverged_ > 0)
    lines_.push_back(notFound(std::to_string(notConverged_) + " of the 201 points"));
  else
    lines_.push_back("OK");
}

void BinVLECalculator::ShowAzeotropes() {
  const bool isothermal = constant_ == BinVLEConstant::Temperature;
  azeotropes_ =
      FindAzeotropes(data_, isothermal ? BinaryBubblePressure(state_) : PreciseBinaryBubble(state_), constant_);
  // "OK" stands only where everything was computed.
  if (!azeotropes_.failures.empty() && !lines_.empty() && lines_.back() == "OK") lines_.pop_back();
  for (const LiquidRange& r : liquidRanges_) lines_.push_back(LiquidRangeLine(r, constant_));
  for (const Azeotrope& a : azeotropes_.found) lines_.push_back(AzeotropeLine(a));
  const std::string where = "the azeotrope between two points where y1 - x1 changes sign";
  for (const std::string& why : azeotropes_.failures) lines_.push_back(NotFoundLine(where, why));
}

// Without a bubble temperature at the pressure, or without a bubble pressure at the
// temperature.
std::string BinVLECalculator::NotFoundLine(const std::string& what, const std::string& why) const {
  return constant_ == BinVLEConstant::Temperature ? "No bubble pressure found for " + what + ": " + why
                                                  : NotConvergedLine(what, why);
}

std::string BinVLECalculator::PressureLine() const {
  return "Pressure = " + ConditionNumber(state_.SysPress, "####0.#") + " mm Hg";
}

std::string BinVLECalculator::TemperatureLine() const {
  return "Temperature = " + ConditionNumber(state_.SysTemp - kKelvinOffset, "####0.#") + " C";
}

std::string BinVLECalculator::ConditionLine() const {
  return constant_ == BinVLEConstant::Temperature ? TemperatureLine() : PressureLine();
}

// Writes the last run, not the current inputs. With nothing solved, only the header and the lines
// are written.
void BinVLECalculator::WriteCapture(Worksheet& sheet) const {
  const int gridRow = WriteCaptureHeader(sheet, caption_, {compound1Label_, compound2Label_, ConditionLine()}, lines_);
  if (NoneSolved()) return;
  GridTexts headings{2, kGridCols, [this](int r, int c) { return grid_.Text(r, c); }};
  WriteGridBlock(sheet, gridRow, headings);

  // Numbers come from data_ rather than the grid, whose texts are rounded to five decimals. Point
  // 1 is numbers[0] and lands two rows below gridRow, under the headings and units.
  std::vector<std::vector<double>> numbers(BinVLEData::kPoints, std::vector<double>(kGridCols));
  for (int i = 1; i <= BinVLEData::kPoints; ++i)
    for (int j = 1; j <= kGridCols; ++j) numbers[i - 1][j - 1] = data_(i, j);
  WriteFiniteNumbersBlock(sheet, gridRow + 2, 1, numbers);
}

}  // namespace morvath
