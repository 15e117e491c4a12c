#pragma once
// The readers Attach chooses between by a file's first bytes, run in the calling
// process: Attach runs them in a child, the fuzz target in its own process.
#include <string>

#include "workbook/workbook.h"

namespace morvath {

// "Cannot open the workbook <path>: <reason>".
WorkbookError CannotOpenWorkbook(const std::string& path, const std::string& reason);

// An OLE2 compound file: a workbook Morvath wrote read exactly, any other .xls through
// FreeXL; an encrypted .xlsx or another Office file is refused.
Workbook ReadCompoundFileWorkbook(const std::string& path);

// A zip file whose bytes are given: .xlsx (one Morvath wrote read exactly) or .ods, told
// apart by its parts.
Workbook ReadZipFileWorkbook(const std::string& path, const std::string& bytes);

}  // namespace morvath
