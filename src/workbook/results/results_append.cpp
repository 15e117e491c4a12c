#include "workbook/results/results_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "workbook/ods_xlsx/xlsx_own_reader.h"
#include "workbook/read/isolated_read.h"
#include "workbook/results/results_workbook.h"
#include "workbook/xls/read/own_reader.h"

namespace morvath {
namespace {

WorkbookError Refused(const std::string& path, const std::string& reason) {
  return WorkbookError("Cannot add a worksheet to " + path + ": " + reason +
                       ". Morvath adds worksheets only to workbooks it wrote itself, which it can write back "
                       "exactly; capture into a new file instead (" +
                       path + " is left as it was)");
}

void CopyCells(const Worksheet& from, Worksheet& to) {
  for (const auto& [at, value] : from.UsedCells()) to.SetCell(at.first, at.second, value);
}

}  // namespace

std::string NextResultsSheetName(const Workbook& book) {
  // The search starts at the position the new worksheet will get. With 3 worksheets, one of them
  // named " 4", it passes over " 4" and returns " 5". It ends because each position gives a
  // different name and the book holds finitely many.
  for (int position = book.Count() + 1;; ++position) {
    const std::string name = ResultsSheetName(position);
    bool taken = false;
    for (int s = 1; s <= book.Count() && !taken; ++s) taken = book.ByPosition(s).Name() == name;
    if (!taken) return name;
  }
}

Workbook AttachOwnWorkbook(const std::string& path) {
  // Opened without waiting: a FIFO is refused rather than waited on for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw WorkbookError("Cannot open the workbook " + path + ": " + std::strerror(errno));
  struct stat st {};
  const bool special = ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
  char head[8] = {};
  const ssize_t got = special ? 0 : ::read(fd, head, sizeof head);
  ::close(fd);
  if (special) throw Refused(path, "it is not a regular file");
  const std::string_view magic(head, got > 0 ? static_cast<size_t>(got) : 0);
  const bool ole = magic == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const bool zip = magic.substr(0, 4) == std::string_view("PK\x03\x04", 4);
  const bool xlsxName = IsXlsxName(path);
  if (ole && xlsxName) throw Refused(path, "it is an .xls workbook under an .xlsx name");
  if (zip && !xlsxName) throw Refused(path, "it is a zip file (an .xlsx or .ods workbook), not an .xls workbook");
  if (!ole && !zip) throw Refused(path, "it is not a workbook Morvath wrote");
  return ReadInChildProcess(path, [&] {
    std::string refusal;
    if (ole) {
      auto own = xls::ReadOwnXls(path);
      if (own.book) return std::move(*own.book);
      refusal = own.refusal;
    } else {
      auto own = ReadOwnXlsx(path);
      if (own.book) return std::move(*own.book);
      refusal = own.refusal;
    }
    throw Refused(path, refusal);
  });
}

std::string AppendResultsSheet(const std::string& path, const Worksheet& captured, std::chrono::milliseconds lockWait) {
  // The lock comes before the stat. Otherwise two captures could both find no file, each save a
  // book of its own, and the later save would replace the earlier one.
  const FileLock lock(path, lockWait);
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  Workbook book = exists ? AttachOwnWorkbook(path) : Workbook::Create();
  // The name is picked before AddAfter, since NextResultsSheetName counts from Count() + 1 and
  // would skip a number afterwards. A created workbook already has its first worksheet, so that
  // one is named and filled instead of adding another.
  const std::string name = exists ? NextResultsSheetName(book) : ResultsSheetName(1);
  if (exists) book.AddAfter(book.Count());
  const int position = book.Count();
  book.SetName(position, name);
  CopyCells(captured, book.ByPosition(position));
  book.SaveAs(path);
  return name;
}

}  // namespace morvath
