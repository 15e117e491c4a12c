#pragma once
// Recognises an .xls file that Morvath wrote and nobody changed since, by content: a
// compound file holding the "Workbook" stream alone, whose records are exactly those
// that Morvath's writer gives for the cells read from it. Only such a file can be
// read and written back whole without losing anything.
#include <optional>
#include <string>

#include "workbook/workbook.h"

namespace morvath::xls {

struct OwnXlsRead {
  std::optional<Workbook> book;  // the exact model, ShownNumber cells included
  std::string refusal;           // else why not: what the file holds that Morvath does not write
};

OwnXlsRead ReadOwnXls(const std::string& path);

}  // namespace morvath::xls
