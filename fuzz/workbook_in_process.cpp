#include "workbook_in_process.h"

#include <fcntl.h>
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <orcus/format_detection.hpp>

#include "fuzz_check.h"
#include "workbook/ods_xlsx/ods_xlsx_reader.h"
#include "workbook/ods_xlsx/xlsx_own_reader.h"
#include "workbook/xls/read/ole_probe.h"
#include "workbook/xls/read/own_reader.h"
#include "workbook/xls/read/xls_reader.h"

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
    if (auto own = xls::ReadOwnXls(path); own.book) return std::move(*own.book);
    std::string stream;
    if (const std::optional<Refusal> problem = xls::ProbeCompoundFile(path, &stream))
      throw CannotOpen(path, problem->message);
    return xls::ReadXls(path, stream);
  }
  if (bytes.compare(0, 4, "PK\x03\x04", 4) == 0) {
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

bool ReaderDied(const std::string& attachError) {
  return attachError.find("the reader failed on it") != std::string::npos ||
         attachError.find("reading it did not finish") != std::string::npos;
}

bool IsCompoundFile(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kOle2[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  return size >= sizeof kOle2 && std::memcmp(data, kOle2, sizeof kOle2) == 0;
}

bool IsZipFile(const std::uint8_t* data, std::size_t size) {
  return size >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0;
}

bool FreeXlSurvives(const std::string& path) {
  const pid_t child = ::fork();
  MORVATH_FUZZ_CHECK(child >= 0, "cannot start a child process");
  if (child == 0) {
    try {
      xls::ReadXls(path, {});
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void QuietChildren() {
  static const bool once = [] {
    static const int devNull = ::open("/dev/null", O_WRONLY);
    ::pthread_atfork(nullptr, nullptr, [] {
      __sanitizer_set_death_callback(nullptr);
      __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(devNull)));
    });
    return true;
  }();
  (void)once;
}

}  // namespace morvath::fuzz
