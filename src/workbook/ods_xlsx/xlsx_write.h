#pragma once
// Office Open XML (.xlsx) out, through libxlsxwriter: the same worksheets and cells as
// the .xls writer, ShownNumber cells as numbers with their number format.
#include <optional>
#include <string>

#include "engine/refusal.h"

#include "workbook/workbook.h"

namespace morvath {

// Throws WorkbookError when the workbook cannot be written as .xlsx (no worksheet).
void CheckXlsxWritable(const Workbook& book);

// Writes the workbook into file (replaced); why it failed, if it did.
std::optional<Refusal> WriteXlsxFile(const Workbook& book, const std::string& file);

}  // namespace morvath
