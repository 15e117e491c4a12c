#pragma once
// Workbook::Attach reads a file in a child process, so that a reader library dying on
// a damaged file costs only the child. The fuzz target reads again in its own process,
// where the fuzzer sees the readers' coverage and the sanitizers their faults, unless
// the child showed that FreeXL itself dies on the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "workbook/workbook.h"

namespace morvath::fuzz {

// Attach's choice of reader, run in this process; throws WorkbookError as Attach does.
Workbook AttachInProcess(const std::string& path);

// Same worksheets in the same order, same names, same cells (numbers to the bit).
bool SameWorkbook(const Workbook& a, const Workbook& b);

// Whether Attach's message says its reader died or stalled in the child process.
bool ReaderDied(const std::string& attachError);

bool IsCompoundFile(const std::uint8_t* data, std::size_t size);
bool IsZipFile(const std::uint8_t* data, std::size_t size);

// Whether FreeXL, driven by the .xls reader alone (no container probe, no formula
// results), gets through the file in a child process.
bool FreeXlSurvives(const std::string& path);

// From now on child processes neither report nor leave a crash file: a reader dying
// there is Attach's to handle, and the parent judges it.
void QuietChildren();

}  // namespace morvath::fuzz
