#include "workbook.h"

namespace morvath {

Workbook Workbook::Attach(const std::string& path) {
  throw WorkbookError("Cannot open " + path + ": reading workbooks is not available yet");
}

}  // namespace morvath
