#pragma once
// Workbook::Attach's choice of reader, with the reader run in this process instead of
// a child: only so does the fuzzer see the readers' coverage and the sanitizers their
// faults.
#include <string>

#include "workbook.h"

namespace morvath::fuzz {

// Throws WorkbookError as Attach does.
Workbook AttachInProcess(const std::string& path);

// Same worksheets in the same order, same names, same cells (numbers to the bit).
bool SameWorkbook(const Workbook& a, const Workbook& b);

}  // namespace morvath::fuzz
