#include "workbook/ods_xlsx/xlsx_write.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <map>

#include "workbook/shown_number.h"

namespace morvath {

// WriteXlsxFile does not make this check itself, so a caller has to run it first.
void CheckXlsxWritable(const Workbook& book) {
  if (book.Count() == 0) throw WorkbookError("the workbook has no worksheet");
}

namespace {

// libxlsxwriter prints its own "[ERROR]" lines to standard error beside the error it
// returns, which Morvath words itself; they are kept off the user's terminal.
class QuietStandardError {
public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
  int saved_ = -1;
};

}  // namespace

std::optional<Refusal> WriteXlsxFile(const Workbook& book, const std::string& file) {
  const QuietStandardError quiet;
  lxw_workbook_options options{};
  lxw_workbook* xlsx = workbook_new_opt(file.c_str(), &options);
  if (xlsx == nullptr) return Refusal{"cannot start the .xlsx file"};
  std::string reason;
  std::map<std::string, lxw_format*> formats;
  for (int s = 1; s <= book.Count() && reason.empty(); ++s) {
    const Worksheet& sheet = book.ByPosition(s);
    lxw_worksheet* ws = workbook_add_worksheet(xlsx, sheet.Name().c_str());
    if (ws == nullptr) {
      reason = "the worksheet name \"" + sheet.Name() + "\" cannot be stored in an .xlsx file";
      break;
    }
    for (const auto& [at, value] : sheet.UsedCells()) {
      const auto row = static_cast<lxw_row_t>(at.first - 1);
      const auto col = static_cast<lxw_col_t>(at.second - 1);
      lxw_error rc = LXW_NO_ERROR;
      if (value.isShownNumber()) {
        const std::string code = ShownNumberFormat(value.text());
        lxw_format*& format = formats[code];
        if (format == nullptr) {
          format = workbook_add_format(xlsx);
          format_set_num_format(format, code.c_str());
        }
        rc = worksheet_write_number(ws, row, col, value.number(), format);
      } else if (value.isNumber()) {
        rc = worksheet_write_number(ws, row, col, value.number(), nullptr);
      } else if (value.isText()) {
        rc = worksheet_write_string(ws, row, col, value.text().c_str(), nullptr);
      }
      if (rc != LXW_NO_ERROR) {
        reason = std::string("worksheet \"") + sheet.Name() + "\": " + lxw_strerror(rc);
        break;
      }
    }
  }
  const lxw_error closed = workbook_close(xlsx);  // frees the workbook in every case
  if (reason.empty() && closed != LXW_NO_ERROR) reason = lxw_strerror(closed);
  if (reason.empty()) return std::nullopt;
  return Refusal{reason};
}

}  // namespace morvath
