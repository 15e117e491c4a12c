#pragma once
// FreeXL leaves formula cells empty. Their results are saved in the file beside the
// formula (FORMULA record, and a STRING record for a text result); this reads them
// from the BIFF8 workbook stream so that a formula cell reads as its value, as a
// spreadsheet gives it.
#include <string_view>
#include <vector>

#include "workbook/workbook.h"

namespace morvath::xls {

// sheets: the worksheets in BOUNDSHEET order. Only cells still empty are filled:
// numbers, texts, booleans as 1 or 0, errors as their text ("#DIV/0!").
void AddFormulaResults(std::string_view stream, std::vector<Worksheet>& sheets);

}  // namespace morvath::xls
