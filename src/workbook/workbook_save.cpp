#include "workbook.h"

namespace morvath {

void Workbook::SaveAs(const std::string& path) const {
  throw WorkbookError("Cannot save " + path + ": writing workbooks is not available yet");
}

}  // namespace morvath
