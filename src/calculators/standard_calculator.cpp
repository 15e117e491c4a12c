#include "calculators/standard_calculator.h"

#include <cmath>

#include "calculators/capture_target.h"
#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "engine/mixture_pipeline.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

constexpr int kStandardCols = 9;
constexpr int kGammaCol = 5;
// After the standard columns: phase 1's mole fractions and Gamma, then phase 2's.
constexpr int kSplitCols = 4;

// The state array each data column of the standard grid shows (column 0 is the name).
const CmpdArray& ColumnValues(const MixtureState& s, int col) {
  switch (col) {
    case 1: return s.LiqVol;
    case 2: return s.LiqVolFrac;
    case 3: return s.LiqMolFrac;
    case 4: return s.PureVapPress;
    case 5: return s.Gamma;
    case 6: return s.VapPartPress;
    case 7: return s.VapMolFrac;
    default: return s.VapVolFrac;
  }
}

}  // namespace

// state and grid are kept by reference and must outlive the calculator. The design caption shows
// until SetActivatedCaption replaces it.
StandardCalculator::StandardCalculator(MixtureState& state, GridModel& grid, std::string designCaption,
                                       std::string title, int firstVolumeField)
    : state_(state),
      grid_(grid),
      title_(std::move(title)),
      caption_(std::move(designCaption)),
      firstVolumeField_(firstVolumeField) {}

std::string StandardCalculator::CompoundName(int k) const {
  // The range check comes first, so an index outside the mixture gives an empty name and does not
  // reach the array.
  return CompoundShown(k) ? state_.Cmpds[static_cast<size_t>(k + 1)].Name : std::string();
}

bool StandardCalculator::CompoundShown(int k) const { return k >= 0 && k < StepCount(state_); }

// Fields below firstVolumeField_ stay hidden even when their compound exists; the saturation
// calculator passes 1 to leave out the solute.
bool StandardCalculator::VolumeShown(int k) const { return k >= firstVolumeField_ && CompoundShown(k); }

std::string StandardCalculator::TotalText(const VolumeTexts& volumes) const {
  double sum = 0.0;
  // Only fields of compounds in the mixture count; texts left in the others do not change the
  // total.
  for (int k = 0; k < StepCount(state_); ++k) sum = sum + TextValue(volumes[static_cast<size_t>(k)]);
  return PlainNumber(sum);
}

void StandardCalculator::FieldChanged() {
  // Results on show would no longer match the fields, so grid and lines go together.
  grid_.SetVisible(false);
  lines_.clear();
}

std::optional<std::string> StandardCalculator::LeaveVolume(const std::string& text) {
  return ValidateField(FieldKind::Volume, text);
}

std::string CalculatorCaption(const std::string& title, const std::string& model, bool precise) {
  // The title brings its own trailing blank: "Dew " with model "X" and precise gives "Dew (X,
  // precise)".
  return title + "(" + model + (precise ? ", precise" : "") + ")";
}

void StandardCalculator::SetActivatedCaption(bool precise) {
  caption_ = CalculatorCaption(title_, state_.ThermoModel, precise);
}

void StandardCalculator::SetupGrid() { SetupStandardGrid(grid_, state_.NumCmpds, volumeColumn_); }

void StandardCalculator::FillGrid(bool saturationVolumes, GridShows shows) {
  if (grid_.Rows() != state_.NumCmpds + 2 || grid_.Cols() != kStandardCols)
    SetupStandardGrid(grid_, state_.NumCmpds, volumeColumn_);
  const bool twoLiquids = split_.twoLiquids() && shows == GridShows::Everything;
  FillStandardGrid(grid_, state_, saturationVolumes);
  const auto columnShown = [shows](int c) {
    switch (shows) {
      case GridShows::Everything: return true;
      case GridShows::LiquidOnly: return c <= kLastLiquidCol;
      case GridShows::VapourOnly: return c == 1 || c > kLastPartialPressureCol;
    }
    return true;
  };
  for (int i = 1; i <= state_.NumCmpds; ++i)
    for (int c = 1; c < kStandardCols; ++c)
      if (!columnShown(c) || !std::isfinite(ColumnValues(state_, c)[static_cast<size_t>(i)]) ||
          (twoLiquids && c == kGammaCol))
        grid_.SetText(i + 1, c, "");
  if (!twoLiquids) return;
  grid_.SetCols(kStandardCols + kSplitCols);
  for (int p = 0; p < 2; ++p) {
    const int x = kStandardCols + 2 * p, g = x + 1;
    const double share = p == 0 ? split_.share : 1.0 - split_.share;
    const std::string phase = "Phase " + std::to_string(p + 1);
    for (int c : {x, g}) {
      grid_.SetColWidth(c, 1200);
      grid_.SetFixedAlignment(c, GridAlignment::Centre);
      grid_.SetColAlignment(c, GridAlignment::Right);
    }
    grid_.SetText(0, x, phase + " Mol Frac");
    std::string unit = "(";
    unit.append(FormatNumber(100 * share, "##0.0")).append(" % of liq)");
    grid_.SetText(1, x, unit);
    grid_.SetText(0, g, phase + " Gamma");
    grid_.SetText(1, g, "");
    for (int i = 1; i <= state_.NumCmpds; ++i) {
      const LiquidPhase& ph = split_.phases[p];
      grid_.SetText(i + 1, x, FormatNumber(ph.x[static_cast<size_t>(i)], "0.0000000"));
      grid_.SetText(i + 1, g,
                    std::isfinite(ph.gamma[static_cast<size_t>(i)])
                        ? FormatNumber(ph.gamma[static_cast<size_t>(i)], "###0.00000")
                        : std::string());
    }
  }
}

bool StandardCalculator::AppendSplitLines() {
  if (!split_.twoLiquids()) return true;
  lines_.push_back("Two liquid phases: " + FormatNumber(100 * split_.share, "##0.0") +
                   " % of the liquid (mol) is phase 1, " + FormatNumber(100 * (1 - split_.share), "##0.0") +
                   " % phase 2");
  for (int p = 0; p < 2; ++p) {
    std::string line = "Phase " + std::to_string(p + 1) + " (mol):";
    for (int i = 1; i <= StepCount(state_); ++i)
      line += (i > 1 ? ", " : " ") + state_.Cmpds[static_cast<size_t>(i)].Name + " " +
              FormatNumber(split_.phases[p].x[static_cast<size_t>(i)], "0.0000");
    lines_.push_back(line);
  }
  if (split_.stop != SplitStop::ThreeLiquids) return true;
  lines_.push_back("A third liquid phase would form: the results are those of two liquid phases");
  return false;
}

// Adds at most one line per compound, however many of its values fail. lastCol lets a caller leave
// out columns it has not calculated yet.
bool StandardCalculator::AppendNonFiniteLines(int lastCol) {
  bool all = true;
  for (int i = 1; i <= StepCount(state_); ++i) {
    bool finite = true;
    for (int c = 1; c <= lastCol; ++c) finite = finite && std::isfinite(ColumnValues(state_, c)[i]);
    if (!finite) lines_.push_back("Could not evaluate " + state_.Cmpds[i].Name + ": a value is not finite");
    all = all && finite;
  }
  return all;
}

void StandardCalculator::WriteStandardCapture(Worksheet& sheet, const std::vector<std::string>& conditions) const {
  // The header's length depends on the conditions and lines, so it returns the row at which the
  // grid block starts.
  const int gridRow = WriteCaptureHeader(sheet, caption_, conditions, lines_);
  // Reads the cells as the grid holds them, so values blanked by FillGrid are blank in the capture
  // too.
  const GridTexts texts{grid_.Rows(), grid_.Cols(), [this](int r, int c) { return grid_.Text(r, c); }};
  WriteGridBlock(sheet, gridRow, texts);
}

CalcOutcome StandardCalculator::Refused(std::string message, std::optional<int> focusVolume) const {
  CalcOutcome outcome;
  outcome.refusal = std::move(message);
  outcome.focusVolume = focusVolume;
  outcome.lines = lines_;
  // Visibility is read at this moment, so any change to the grid has to be made before the outcome
  // is built.
  outcome.gridVisible = grid_.Visible();
  return outcome;
}

CalcOutcome StandardCalculator::Completed(bool complete) const {
  CalcOutcome outcome;
  outcome.complete = complete;
  outcome.lines = lines_;
  outcome.gridVisible = grid_.Visible();
  return outcome;
}

CaptureReport StandardCalculator::Capture(CaptureTarget& target) const {
  // WriteCapture is virtual, so the derived calculator chooses the condition lines for the new
  // sheet.
  return CaptureIntoNewSheet(target, [this](Worksheet& sheet) { WriteCapture(sheet); });
}

}  // namespace morvath
