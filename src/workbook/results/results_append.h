#pragma once
// A capture written into a results file on disk (the command line's --capture): a new
// workbook with the worksheet "1", or a new last worksheet of a workbook Morvath
// wrote. One writer at a time: the file's lock is held from reading it to renaming
// the new one in place, so captures running side by side all arrive.
#include <chrono>
#include <string>

#include "workbook/file_lock.h"
#include "workbook/workbook.h"

namespace morvath {

// The name of the worksheet added at the end of book: ResultsSheetName of its new
// position, or of the first position after it whose name no worksheet has.
std::string NextResultsSheetName(const Workbook& book);

// Reads the workbook at path for adding a worksheet, only when Morvath can write it
// back exactly: an .xls or .xlsx file Morvath wrote and nobody changed (told by its
// content), of the format its name says. Throws WorkbookError saying why not.
Workbook AttachOwnWorkbook(const std::string& path);

// Adds the cells of captured as a new worksheet to the workbook at path (a new one
// when there is no file) and saves it, under the lock of path. Returns the
// worksheet's name. Throws WorkbookError; the file is then as it was.
std::string AppendResultsSheet(const std::string& path, const Worksheet& captured,
                               std::chrono::milliseconds lockWait = kFileLockWait);

}  // namespace morvath
