#include "workbook_in_process.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <orcus/format_detection.hpp>

#include "ods_xlsx_reader.h"
#include "xls_ole_probe.h"
#include "xls_reader.h"

namespace morvath::fuzz {
namespace {

WorkbookError CannotOpen(const std::string& path, const std::string& reason) {
  return WorkbookError("Cannot open the workbook " + path + ": " + reason);
}

}  // namespace

Workbook AttachInProcess(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) throw CannotOpen(path, "the file is empty");
  if (bytes.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) {
    std::string stream;
    const std::string problem = xls::ProbeCompoundFile(path, &stream);
    if (!problem.empty()) throw CannotOpen(path, problem);
    return xls::ReadXls(path, stream);
  }
  if (bytes.compare(0, 4, "PK\x03\x04", 4) == 0) {
    orcus::format_t format = orcus::format_t::unknown;
    try {
      format = orcus::detect(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    } catch (const std::exception&) {
      throw CannotOpen(path, "it is a damaged zip file");
    }
    if (format == orcus::format_t::xlsx) return ReadZipWorkbook(path, ZipWorkbookKind::Xlsx);
    if (format == orcus::format_t::ods) return ReadZipWorkbook(path, ZipWorkbookKind::Ods);
    throw CannotOpen(path, "it is a zip file but not an .xlsx or .ods workbook");
  }
  throw CannotOpen(path, "it is not a workbook (.xls, .xlsx or .ods)");
}

bool SameWorkbook(const Workbook& a, const Workbook& b) {
  if (a.Count() != b.Count()) return false;
  for (int s = 1; s <= a.Count(); ++s) {
    const Worksheet& x = a.ByPosition(s);
    const Worksheet& y = b.ByPosition(s);
    if (x.Name() != y.Name() || x.UsedCells().size() != y.UsedCells().size()) return false;
    for (auto i = x.UsedCells().begin(), j = y.UsedCells().begin(); i != x.UsedCells().end(); ++i, ++j) {
      const CellValue& u = i->second;
      const CellValue& v = j->second;
      if (i->first != j->first || u.kind() != v.kind()) return false;
      if (u.isText() && u.text() != v.text()) return false;
      if (u.isNumber()) {
        const double p = u.number(), q = v.number();
        if (std::memcmp(&p, &q, sizeof p) != 0) return false;
      }
    }
  }
  return true;
}

}  // namespace morvath::fuzz
