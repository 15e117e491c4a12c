// The capture of a distillation run: one worksheet per run, brought up to date after
// every shot.
#include <algorithm>

#include "calculators/capture_numbers.h"
#include "calculators/capture_target.h"
#include "calculators/distill_calculator.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

// The first row of the numbers: under the caption, the condition lines, the list lines
// and the two heading rows.
int FirstNumbersRow(size_t conditions, size_t lines) { return 1 + static_cast<int>(conditions + lines) + 1 + 2; }

// The two heading rows over the run's columns.
void WriteHeadingRows(Worksheet& sheet, int row, int numCmpds) {
  const std::vector<std::vector<std::string>> headings = DistillRunHeadings(numCmpds);
  for (int r = 0; r < static_cast<int>(headings.size()); ++r)
    for (int c = 0; c < static_cast<int>(headings[r].size()); ++c) WriteTextCell(sheet, row + r, c + 1, headings[r][c]);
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
    const int firstRow = FirstNumbersRow(ConditionLines().size(), lines_.size());
    const int sampled = runTable_.LastRow();
    const int fits = std::max(0, kMaxRows - firstRow + 1);
    const int written = std::min(sampled, fits);
    // The earlier shots' rows stay where they are when the worksheet holds this run's
    // last capture untouched and the lines above them are as many as before: only the
    // lines and the new rows are written, which gives the same cells as writing it all.
    const bool appending = shotIndex_ > 0 && sheet == captured_.sheet && sheet->Changes() == captured_.changes &&
                           firstRow == captured_.firstRow && captured_.rows <= written;
    if (!appending) ClearCaptureBlock(*sheet);
    const int headingRow = WriteCaptureHeader(*sheet, Caption(), ConditionLines(), lines_);
    WriteHeadingRows(*sheet, headingRow, N());
    if (headingRow + 2 != firstRow) throw WorkbookError("the capture's rows do not add up");

    const int from = appending ? captured_.rows + 1 : 1;
    std::vector<std::vector<double>> captureData(static_cast<size_t>(std::max(0, written - from + 1)));
    for (int r = from; r <= written; ++r) {
      std::vector<double>& row = captureData[static_cast<size_t>(r - from)];
      row.reserve(static_cast<size_t>(runTable_.ColCount()));
      for (int c = DistillTable::kFirstCol; c <= runTable_.LastCol(); ++c) row.push_back(runTable_(r, c));
    }
    WriteFiniteNumbersBlock(*sheet, firstRow + from - 1, 1, captureData);
    captured_ = {sheet, sheet->Changes(), firstRow, written};
    if (written < sampled)
      return CaptureReport::Truncated("The worksheet holds " + std::to_string(kMaxRows) +
                                      " rows: " + std::to_string(sampled - written) + " of the " +
                                      std::to_string(sampled) + " sampled rows were left out of the capture");
  } catch (const WorkbookError& error) {
    return CaptureReport::Failed(error);
  }
  return CaptureReport::Written();
}

}  // namespace morvath
