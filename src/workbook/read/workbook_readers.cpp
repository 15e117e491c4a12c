#include "workbook/read/workbook_readers.h"

#include "workbook/ods_xlsx/ods_xlsx_reader.h"
#include "workbook/ods_xlsx/orcus_compat.h"
#include "workbook/ods_xlsx/xlsx_own_reader.h"
#include "workbook/xls/read/ole_probe.h"
#include "workbook/xls/read/own_reader.h"
#include "workbook/xls/read/xls_reader.h"

namespace morvath {

WorkbookError CannotOpenWorkbook(const std::string& path, const std::string& reason) {
  return WorkbookError("Cannot open the workbook " + path + ": " + reason);
}

Workbook ReadCompoundFileWorkbook(const std::string& path) {
  if (auto own = xls::ReadOwnXls(path); own.book) return std::move(*own.book);
  std::string stream;
  // The probe goes first because it can refuse the file, and it is handed the stream string that
  // ReadXls takes next.
  if (const std::optional<Refusal> problem = xls::ProbeCompoundFile(path, &stream))
    throw CannotOpenWorkbook(path, problem->message);
  return xls::ReadXls(path, stream);
}

Workbook ReadZipFileWorkbook(const std::string& path, const std::string& bytes) {
  orcus::format_t format = orcus::format_t::unknown;
  try {
    format = orcus_compat::Detect(bytes);
  } catch (const std::exception&) {
    throw CannotOpenWorkbook(path, "it is a damaged zip file");
  }
  if (format == orcus::format_t::xlsx) {
    if (auto own = ReadOwnXlsx(path); own.book) return std::move(*own.book);
    return ReadZipWorkbook(path, ZipWorkbookKind::Xlsx);
  }
  if (format == orcus::format_t::ods) return ReadZipWorkbook(path, ZipWorkbookKind::Ods);
  throw CannotOpenWorkbook(path, "it is a zip file but not an .xlsx or .ods workbook");
}

}  // namespace morvath
