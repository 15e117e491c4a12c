#pragma once
// Looks inside an OLE2 compound file before it is handed to the .xls reader.
#include <string>

#include "engine/refusal.h"

namespace morvath::xls {

// Nothing when the file holds an Excel workbook stream ("Workbook" or "Book") that the
// .xls reader can take; else why not: damaged container, an encrypted Office Open XML
// file, another kind of Office document, texts past FreeXL's limits. A BIFF8 stream
// is handed back in workbook_stream.
std::optional<Refusal> ProbeCompoundFile(const std::string& path, std::string* workbook_stream = nullptr);

}  // namespace morvath::xls
