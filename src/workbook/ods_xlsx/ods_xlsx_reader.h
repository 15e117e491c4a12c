#pragma once
// Reading .xlsx and .ods through liborcus.
#include <string>

#include "workbook/workbook.h"

namespace morvath {

enum class ZipWorkbookKind { Xlsx, Ods };

// Every worksheet with its cells: numbers, texts, booleans as 1 or 0, dates and times
// as the serial day number a spreadsheet stores, formula cells as their saved result.
// With shownNumbers, an .xlsx number cell whose number format is of the kind Morvath
// gives its ShownNumber cells comes back as that ShownNumber. Throws WorkbookError
// naming the file.
Workbook ReadZipWorkbook(const std::string& path, ZipWorkbookKind kind, bool shownNumbers = false);

}  // namespace morvath
