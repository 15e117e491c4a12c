#include "workbook/ods_xlsx/xlsx_own_reader.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include "workbook/ods_xlsx/ods_xlsx_reader.h"
#include "workbook/ods_xlsx/orcus_compat.h"
#include "workbook/ods_xlsx/xlsx_write.h"

namespace morvath {
namespace {

using Parts = std::map<std::string, std::vector<unsigned char>>;

// Every part of the zip file but the document's dates, which change at every save.
std::optional<Parts> PartsOf(const std::string& path) {
  try {
    orcus::zip_archive_stream_fd stream(path.c_str());
    orcus::zip_archive archive(&stream);
    archive.load();
    Parts parts;
    for (size_t i = 0; i < archive.get_file_entry_count(); ++i) {
      const std::string name(archive.get_file_entry_name(i));
      if (name == "docProps/core.xml") continue;
      std::vector<unsigned char> data;
      if (!orcus_compat::ReadEntry(archive, name, data)) return std::nullopt;
      parts.emplace(name, std::move(data));
    }
    return parts;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

OwnXlsxRead ReadOwnXlsx(const std::string& path) {
  OwnXlsxRead result;
  const std::string notOurs = "it is an .xlsx workbook that another program wrote or changed";
  std::optional<Workbook> book;
  try {
    book = ReadZipWorkbook(path, ZipWorkbookKind::Xlsx, true);
  } catch (const WorkbookError& e) {
    result.refusal = e.what();
    return result;
  }
  const auto parts = PartsOf(path);
  if (!parts) {
    result.refusal = "it is a damaged zip file";
    return result;
  }
  std::error_code ec;
  std::string again = (std::filesystem::temp_directory_path(ec) / "morvath-xlsx-XXXXXX").string();
  const int fd = ::mkstemp(again.data());
  if (fd < 0) {
    result.refusal = "no temporary file can be made to compare it with";
    return result;
  }
  ::close(fd);
  const auto written = WriteXlsxFile(*book, again) ? std::nullopt : PartsOf(again);
  ::unlink(again.c_str());
  if (!written || *written != *parts) {
    result.refusal = notOurs;
    return result;
  }
  result.book = std::move(book);
  return result;
}

}  // namespace morvath
