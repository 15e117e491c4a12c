#include "calculators/binvle_calculator.h"

#include <array>
#include <cmath>

#include "calculators/capture_numbers.h"
#include "calculators/capture_target.h"
#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

constexpr int kGridColWidth = 900;
constexpr double kKelvinOffset = 273.15;

constexpr std::array<const char*, BinVLECalculator::kGridCols> kHeadings = {
    "Press", "Temp", "LVF(1)", "LMF(1)", "Gam(1)", "Pv(1)", "VMF(1)",
    "VVF(1)", "LVF(2)", "LMF(2)", "Gam(2)", "Pv(2)", "VMF(2)", "VVF(2)"};
constexpr std::array<const char*, BinVLECalculator::kGridCols> kUnits = {
    "(mm Hg)", "(C)", "", "", "", "(mm Hg)", "", "", "", "", "", "(mm Hg)", "", ""};

void SelectAll(AxisField& field) {
  field.selStart = 0;
  field.selLength = static_cast<int>(field.text.size());
}

}  // namespace

BinVLEFields BinVLEFields::Defaults() {
  BinVLEFields fields;
  fields.Text1 = "760";
  return fields;
}

BinVLECalculator::BinVLECalculator(MixtureState& state, GridModel& grid) : state_(state), grid_(grid) {
  grid_.SetPickHandler([this] { GridPick(); });
}

BinVLECalculator::~BinVLECalculator() { grid_.SetPickHandler({}); }

void BinVLECalculator::Activate(BinVLEFields& fields) {
  caption_ = "Binary Morvath (" + state_.ThermoModel + ")";
  label3_ = "Cmpd 1: " + state_.Cmpds[1].Name;
  label4_ = "Cmpd 2: " + state_.Cmpds[2].Name;
  fields.Text1 = "760";
  state_.SysPress = TextValue(fields.Text1);
  Text1Changed();
  xAxisCol_ = 3;
  yAxisCol_ = 8;
}

void BinVLECalculator::Text1Changed() {
  grid_.SetVisible(false);
  graph_.visible = false;
  list1_.clear();
}

std::optional<std::string> BinVLECalculator::LeaveText1(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

BinVLEOutcome BinVLECalculator::Calculate(const BinVLEFields& fields, CaptureTarget* capture) {
  check2_ = fields.Check2;
  state_.SysPress = TextValue(fields.Text1);
  Text1Changed();
  const BinVLEResult solves = CalcBinVLE(state_, data_);
  FillGrid();

  activeAxis_ = kXAxis;
  grid_.SetCol(xAxisCol_ - 1);
  GridPick();
  activeAxis_ = kYAxis;
  grid_.SetCol(yAxisCol_ - 1);
  GridPick();
  ClickText3();

  ShowWarnings(solves);
  DrawGraph();

  BinVLEOutcome outcome;
  outcome.List1 = list1_;
  outcome.gridVisible = grid_.Visible();
  outcome.notConverged = solves.notConverged;
  if (fields.Check1 && capture != nullptr) {
    try {
      CaptureCalc(capture->PrepareResultsSheet());
    } catch (const WorkbookError& e) {
      outcome.captureError = CaptureFailedMessage(e);
    }
  }
  return outcome;
}

int BinVLECalculator::AxisKeyPress(int /*keyCode*/, bool& beep) {
  beep = true;
  return 0;
}

void BinVLECalculator::ClickText2() {
  SelectAll(text2_);
  text3_.selLength = 0;
  focus_ = BinVLEFocus::Text2;
}

void BinVLECalculator::ClickText3() {
  SelectAll(text3_);
  text2_.selLength = 0;
  focus_ = BinVLEFocus::Text3;
}

void BinVLECalculator::LeaveText2() {
  activeAxis_ = kXAxis;
  text2_.selLength = 0;
  if (focus_ == BinVLEFocus::Text2) focus_ = BinVLEFocus::None;
}

void BinVLECalculator::LeaveText3() {
  activeAxis_ = kYAxis;
  text3_.selLength = 0;
  if (focus_ == BinVLEFocus::Text3) focus_ = BinVLEFocus::None;
}

void BinVLECalculator::GridPick() {
  grid_.SetRow(0);
  if (activeAxis_ == kXAxis) {
    xAxisCol_ = grid_.Col() + 1;
    text2_.text = grid_.Text(grid_.Row(), grid_.Col());
    ClickText2();
  } else if (activeAxis_ == kYAxis) {
    yAxisCol_ = grid_.Col() + 1;
    text3_.text = grid_.Text(grid_.Row(), grid_.Col());
    ClickText3();
  }
  DrawGraph();
}

void BinVLECalculator::DrawGraph() {
  GraphSeries curve;
  curve.colourIndex = 1;
  curve.x.resize(BinVLEData::kPoints);
  curve.y.resize(BinVLEData::kPoints);
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    curve.x[i - 1] = data_(i, xAxisCol_);
    curve.y[i - 1] = data_(i, yAxisCol_);
  }
  graph_.visible = true;
  graph_.title = text3_.text + " vs. " + text2_.text;
  graph_.sets.clear();
  if (check2_) {
    GraphSeries diagonal;
    diagonal.colourIndex = 0;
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
  if (text.size() > static_cast<size_t>(kCellChars)) text.resize(kCellChars);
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
  for (int r = 2; r < kGridRows; ++r)
    for (int c = 0; c < kGridCols; ++c) grid_.SetText(r, c, CellText(data_(r - 1, c + 1)));
  grid_.SetVisible(true);
}

void BinVLECalculator::ShowWarnings(const BinVLEResult& solves) {
  for (std::string& line : ModelWarningLines(state_)) list1_.push_back(std::move(line));
  for (int k = 1; k <= StepCount(state_); ++k) {
    bool belowRange = false;
    bool aboveRange = false;
    for (int i = 1; i <= BinVLEData::kPoints; ++i) {
      const int range = CheckAntoineRange(state_, k, data_(i, 2) + kKelvinOffset);
      if (range < 0) belowRange = true;
      if (range > 0) aboveRange = true;
    }
    if (belowRange) list1_.push_back(AntoineRangeLine(state_.Cmpds[k], -1));
    if (aboveRange) list1_.push_back(AntoineRangeLine(state_.Cmpds[k], +1));
  }
  if (solves.notConverged > 0)
    list1_.push_back(NotConvergedLine(std::to_string(solves.notConverged) + " of the 201 points",
                                      solves.firstMessage));
  list1_.push_back("OK");
}

std::string BinVLECalculator::PressureLine() const {
  return "Pressure = " + FormatNumber(state_.SysPress, "####0.#") + " mm Hg";
}

void BinVLECalculator::CaptureCalc(Worksheet& sheet) const {
  const int gridRow = WriteCaptureHeader(sheet, caption_, {label3_, label4_, PressureLine()}, list1_);
  GridTexts headings{2, kGridCols, [this](int r, int c) { return grid_.Text(r, c); }};
  WriteGridBlock(sheet, gridRow, headings);

  std::vector<std::vector<double>> numbers(BinVLEData::kPoints, std::vector<double>(kGridCols));
  for (int i = 1; i <= BinVLEData::kPoints; ++i)
    for (int j = 1; j <= kGridCols; ++j) numbers[i - 1][j - 1] = data_(i, j);
  WriteFiniteNumbersBlock(sheet, gridRow + 2, 1, numbers);
}

}  // namespace morvath
