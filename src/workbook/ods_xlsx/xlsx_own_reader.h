#pragma once
// Recognises an .xlsx file that Morvath wrote and nobody changed since, by content:
// Morvath's writer, given the cells read from it, writes the same parts with the same
// contents (the document's dates aside).
#include <optional>
#include <string>

#include "workbook/workbook.h"

namespace morvath {

struct OwnXlsxRead {
  std::optional<Workbook> book;  // the exact model, ShownNumber cells included
  std::string refusal;           // else why not
};

OwnXlsxRead ReadOwnXlsx(const std::string& path);

}  // namespace morvath
