#pragma once
// Checks the shared-string table of a BIFF8 workbook stream for what FreeXL cannot
// read safely, before FreeXL sees it.
#include <string>
#include <string_view>

#include "engine/refusal.h"

namespace morvath::xls {

// Why FreeXL cannot read the table, if it cannot. FreeXL follows a string over
// at most one CONTINUE record (longer strings make it read past its buffer) and takes
// at most 1,048,576 strings.
std::optional<Refusal> SharedStringProblem(std::string_view stream);

}  // namespace morvath::xls
