// Attach: checks that the path is a readable file and tells the format by its first
// bytes (OLE2 compound file: .xls; zip: .xlsx or .ods by its parts), whatever the
// file's extension. The readers run in a child process: FreeXL, for one, crashes on
// some damaged files.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <orcus/format_detection.hpp>

#include "workbook/ods_xlsx/ods_xlsx_reader.h"
#include "workbook/ods_xlsx/xlsx_own_reader.h"
#include "workbook/read/isolated_read.h"
#include "workbook/workbook.h"
#include "workbook/xls/read/ole_probe.h"
#include "workbook/xls/read/own_reader.h"
#include "workbook/xls/read/xls_reader.h"

namespace morvath {
namespace {

WorkbookError CannotOpen(const std::string& path, const std::string& reason) {
  return WorkbookError("Cannot open the workbook " + path + ": " + reason);
}

}  // namespace

Workbook Workbook::Attach(const std::string& path) {
  if (path.empty()) throw CannotOpen(path, "no file name was given");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw CannotOpen(path, "the file does not exist");
    throw CannotOpen(path, std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) throw CannotOpen(path, "it is a folder, not a file");
  if (!S_ISREG(st.st_mode)) throw CannotOpen(path, "it is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CannotOpen(path, std::string("the file cannot be read (") + std::strerror(errno) + ")");
  if (st.st_size == 0) throw CannotOpen(path, "the file is empty");

  char head[8] = {};
  in.read(head, sizeof head);
  const std::string_view magic(head, static_cast<size_t>(in.gcount()));
  static constexpr char kOle2[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  if (magic == std::string_view(kOle2, 8)) {
    // An OLE2 file is an .xls workbook, or an encrypted .xlsx, or another Office file.
    return ReadInChildProcess(path, [&] {
      // A file Morvath wrote is read exactly, numbers shown as texts included.
      if (auto own = xls::ReadOwnXls(path); own.book) return std::move(*own.book);
      std::string stream;
      if (const std::optional<Refusal> problem = xls::ProbeCompoundFile(path, &stream))
        throw CannotOpen(path, problem->message);
      return xls::ReadXls(path, stream);
    });
  }
  if (magic.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
    in.clear();
    in.seekg(0);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // liborcus's format detection reads past its buffer on some damaged zip files, so
    // it runs in the child with the reader.
    return ReadInChildProcess(path, [&] {
      orcus::format_t format = orcus::format_t::unknown;
      try {
        format = orcus::detect(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
      } catch (const std::exception&) {
        throw CannotOpen(path, "it is a damaged zip file");
      }
      if (format == orcus::format_t::xlsx) {
        if (auto own = ReadOwnXlsx(path); own.book) return std::move(*own.book);
        return ReadZipWorkbook(path, ZipWorkbookKind::Xlsx);
      }
      if (format == orcus::format_t::ods) return ReadZipWorkbook(path, ZipWorkbookKind::Ods);
      throw CannotOpen(path, "it is a zip file but not an .xlsx or .ods workbook");
    });
  }
  throw CannotOpen(path, "it is not a workbook (.xls, .xlsx or .ods)");
}

}  // namespace morvath
