#pragma once
// Reading .xls (BIFF5/BIFF8 inside an OLE2 compound file) through FreeXL.
#include <string>
#include <string_view>

#include "workbook/workbook.h"

namespace morvath::xls {

// Every worksheet with its cells; formula cells get their saved results from
// workbook_stream (the file's BIFF8 stream, when there is one). Throws WorkbookError
// naming the file.
Workbook ReadXls(const std::string& path, std::string_view workbook_stream);

}  // namespace morvath::xls
