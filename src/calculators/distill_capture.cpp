// The capture of a distillation run: one worksheet per run, rewritten after every shot.
#include <algorithm>

#include "calculators/capture_numbers.h"
#include "calculators/capture_target.h"
#include "calculators/distill_calculator.h"
#include "calculators/number_text.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

std::vector<std::string> CompoundLines(const MixtureState& s, int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Cmpd " + SignedNumber(i) + "=  " + s.Cmpds[i].Name);
  return lines;
}

void WriteHeadingRows(Worksheet& sheet, int row, int n) {
  WriteTextCell(sheet, row, 1, "Pressure");
  WriteTextCell(sheet, row, 2, "Temperature");
  WriteTextCell(sheet, row, 3, "Total");
  WriteTextCell(sheet, row, 4, "Total");
  WriteTextCell(sheet, row + 1, 1, "(mm Hg)");
  WriteTextCell(sheet, row + 1, 2, "(C)");
  WriteTextCell(sheet, row + 1, 3, "Dist Vol");
  WriteTextCell(sheet, row + 1, 4, "Pot Vol");
  const char* groups[] = {"Pot", "Dif Dist", "Cum Dist"};
  for (int g = 0; g < 3; ++g) {
    for (int j = 1; j <= n; ++j) {
      const int col = 4 + g * n + j;
      WriteTextCell(sheet, row, col, groups[g]);
      WriteTextCell(sheet, row + 1, col, "VF(" + SignedNumber(j) + ")");
    }
  }
}

}  // namespace

std::optional<std::string> DistillCalculator::CaptureCalc(CaptureTarget& capture) {
  try {
    Worksheet* sheet = nullptr;
    if (shotIndex_ == 0) {
      sheet = &capture.PrepareResultsSheet();
    } else {
      // The results window may have been closed since the Initial shot: the run then
      // gets a new workbook, and the whole run is written into it.
      try {
        sheet = &capture.CaptureSheet();
      } catch (const WorkbookError&) {
        sheet = &capture.PrepareResultsSheet();
      }
    }
    ClearCaptureBlock(*sheet);
    const int n = N();
    std::vector<std::string> conditions = CompoundLines(state_, n);
    conditions.push_back(PressureLine());
    const int headingRow = WriteCaptureHeader(*sheet, Caption(), conditions, list1_);
    WriteHeadingRows(*sheet, headingRow, n);

    const int firstRow = headingRow + 2;
    const int sampled = runTable_.LastRow();
    const int fits = std::max(0, kMaxRows - firstRow + 1);
    const int written = std::min(sampled, fits);
    std::vector<std::vector<double>> captureData(static_cast<size_t>(written));
    for (int r = 1; r <= written; ++r) {
      std::vector<double>& row = captureData[static_cast<size_t>(r - 1)];
      row.reserve(static_cast<size_t>(runTable_.ColCount()));
      for (int c = DistillTable::kFirstCol; c <= runTable_.LastCol(); ++c) row.push_back(runTable_(r, c));
    }
    WriteFiniteNumbersBlock(*sheet, firstRow, 1, captureData);
    if (written < sampled)
      return "The worksheet holds " + std::to_string(kMaxRows) + " rows: " + std::to_string(sampled - written) +
             " of the " + std::to_string(sampled) + " sampled rows were left out of the capture";
  } catch (const WorkbookError& error) {
    return CaptureFailedMessage(error);
  }
  return std::nullopt;
}

}  // namespace morvath
