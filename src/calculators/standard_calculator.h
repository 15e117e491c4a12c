#pragma once
// What the vapour pressure, boiling point and saturation calculators share: the
// volume fields and their total, the compound labels, the message list, the standard
// results grid and the capture of caption, condition lines, list and grid.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculators/grid_model.h"
#include "engine/cmpd_record.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/mixture_state.h"

namespace morvath {

class CaptureTarget;
struct CaptureReport;
class Worksheet;

// The texts of the volume fields of compounds 1 .. 6, litres.
using VolumeTexts = std::array<std::string, kMaxCmpds>;

// What "Calculate" leaves for the window to show.
struct CalcOutcome {
  // The message box of a refused calculation; nothing beyond the steps before it was done.
  std::optional<std::string> refusal;
  // The volume field (0 .. 5) that takes the focus after the refusal, if any.
  std::optional<int> focusVolume;
  // The message list after the calculation.
  std::vector<std::string> lines;
  bool gridVisible = false;
  // Every result was computed (the list ends in "OK"); false for a refusal too.
  bool complete = false;
};

// A calculation's caption: the title, "(", the model, ", precise" when the bubble points
// are polished, ")".
std::string CalculatorCaption(const std::string& title, const std::string& model, bool precise);

// What a solve that found no equilibrium leaves known: the liquid's columns (a liquid
// given), or the volumes entered and the vapour's columns (a vapour given).
enum class GridShows { Everything, LiquidOnly, VapourOnly };

class StandardCalculator {
public:
  virtual ~StandardCalculator() = default;

  // The design caption until activation, then the title, "(", ThermoModel, ")".
  const std::string& Caption() const { return caption_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const MixtureState& State() const { return state_; }
  const GridModel& Grid() const { return grid_; }
  // The liquid's phases in the last calculation: Stable for one liquid.
  const LiquidSplit& Split() const { return split_; }

  // The name of compound k + 1, shown for k < NumCmpds; "" and hidden beyond.
  std::string CompoundName(int k) const;
  bool CompoundShown(int k) const;
  // The volume field of compound k + 1 is shown for the selected compounds that have one.
  bool VolumeShown(int k) const;

  // The total: the sum of the volumes of compounds 1 .. NumCmpds as plain number text.
  std::string TotalText(const VolumeTexts& volumes) const;

  // Any input changed: grid hidden, list emptied.
  void FieldChanged();

  // The check made when a volume field is left: the message to show, if any.
  static std::optional<std::string> LeaveVolume(const std::string& text);

  // The last calculation into a fresh last worksheet of the target.
  CaptureReport Capture(CaptureTarget& target) const;
  // Writes the capture rows of the last calculation into the sheet; throws WorkbookError.
  virtual void WriteCapture(Worksheet& sheet) const = 0;

protected:
  // Compounds from firstVolumeField on have a volume field.
  StandardCalculator(MixtureState& state, GridModel& grid, std::string designCaption, std::string title,
                     int firstVolumeField);

  // Activation: the title, "(", ThermoModel, ")" as caption; the standard grid layout.
  void SetActivatedCaption(bool precise = false);
  void SetupGrid();
  // The grid of the state's compounds. Cells whose values are not finite stay empty, and
  // so do the columns that `shows` leaves out. A liquid in two phases has no one Gamma:
  // that column stays empty, and each phase's mole fractions and Gamma follow in four
  // columns after the standard ones.
  void FillGrid(bool saturationVolumes, GridShows shows = GridShows::Everything);
  // For a liquid in two phases, the line of their shares and one line of each phase's
  // composition: "Two liquid phases: 47.1 % of the liquid (mol) is phase 1, 52.9 %
  // phase 2", "Phase 1 (mol): Toluene 0.9995, Water 0.0005". With a third phase that
  // would form, a line says so; returns false then (not every result is computed).
  bool AppendSplitLines();
  // Data columns of the grid: the liquid ends at column 3, the partial pressures at 6.
  static constexpr int kLastLiquidCol = 3;
  static constexpr int kLastPartialPressureCol = 6;
  static constexpr int kLastCol = 8;
  // One line per compound whose values in grid columns 1..lastCol are not finite;
  // true when there was none.
  bool AppendNonFiniteLines(int lastCol = kLastCol);
  // The capture frame: caption, conditions, the message list, then the grid with its headings.
  void WriteStandardCapture(Worksheet& sheet, const std::vector<std::string>& conditions) const;

  CalcOutcome Refused(std::string message, std::optional<int> focusVolume = std::nullopt) const;
  // The outcome of a calculation that ran to its end; complete when every result was
  // computed.
  CalcOutcome Completed(bool complete) const;

  MixtureState& state_;
  GridModel& grid_;
  std::vector<std::string> lines_;
  LiquidSplit split_;
  VolumeColumn volumeColumn_ = VolumeColumn::Liquid;

private:
  std::string title_;
  std::string caption_;
  int firstVolumeField_;
};

}  // namespace morvath
