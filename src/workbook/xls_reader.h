#pragma once
// Reading .xls (BIFF5/BIFF8 inside an OLE2 compound file) through FreeXL.
#include <string>

#include "workbook.h"

namespace morvath::xls {

// Every worksheet with its cells. Throws WorkbookError naming the file.
Workbook ReadXls(const std::string& path);

}  // namespace morvath::xls
