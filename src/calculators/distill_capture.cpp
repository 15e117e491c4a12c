// The capture of a distillation run: one worksheet per run, rewritten after every shot.
#include <algorithm>

#include "calculators/capture_numbers.h"
#include "calculators/capture_target.h"
#include "calculators/distill_calculator.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

// The two heading rows, the four totals first, then each column of the fractions.
void WriteHeadingRows(Worksheet& sheet, int row, int numCmpds) {
  const std::vector<std::vector<std::string>> headings = DistillRunHeadings(numCmpds);
  const std::vector<std::string>& quantity = headings[0];
  const std::vector<std::string>& unit = headings[1];
  constexpr int kTotals = DistillTable::kPotVolCol - DistillTable::kFirstCol + 1;
  for (int c = 0; c < kTotals; ++c) WriteTextCell(sheet, row, c + 1, quantity[c]);
  for (int c = 0; c < kTotals; ++c) WriteTextCell(sheet, row + 1, c + 1, unit[c]);
  for (int c = kTotals; c < static_cast<int>(quantity.size()); ++c) {
    WriteTextCell(sheet, row, c + 1, quantity[c]);
    WriteTextCell(sheet, row + 1, c + 1, unit[c]);
  }
}

}  // namespace

CaptureReport DistillCalculator::Capture(CaptureTarget& target) const {
  try {
    Worksheet* sheet = nullptr;
    if (shotIndex_ == 0) {
      sheet = &target.PrepareResultsSheet();
    } else {
      // The results window may have been closed since the Initial shot: the run then
      // gets a new workbook, and the whole run is written into it.
      try {
        sheet = &target.CaptureSheet();
      } catch (const WorkbookError&) {
        sheet = &target.PrepareResultsSheet();
      }
    }
    ClearCaptureBlock(*sheet);
    const int headingRow = WriteCaptureHeader(*sheet, Caption(), ConditionLines(), lines_);
    WriteHeadingRows(*sheet, headingRow, N());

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
      return CaptureReport::Truncated("The worksheet holds " + std::to_string(kMaxRows) + " rows: " +
                                      std::to_string(sampled - written) + " of the " + std::to_string(sampled) +
                                      " sampled rows were left out of the capture");
  } catch (const WorkbookError& error) {
    return CaptureReport::Failed(error);
  }
  return CaptureReport::Written();
}

}  // namespace morvath
