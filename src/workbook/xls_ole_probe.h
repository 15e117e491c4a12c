#pragma once
// Looks inside an OLE2 compound file before it is handed to the .xls reader.
#include <string>

namespace morvath::xls {

// Empty when the file holds an Excel workbook stream ("Workbook" or "Book"); else why
// it cannot be read: damaged container, an encrypted Office Open XML file, or another
// kind of Office document.
std::string ProbeCompoundFile(const std::string& path);

}  // namespace morvath::xls
