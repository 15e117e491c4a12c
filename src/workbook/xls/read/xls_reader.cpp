// FreeXL gives integers and doubles as numbers, booleans as 1 or 0, texts and shared
// strings as text, and formula cells as empty (their saved results are added from the
// stream afterwards). A date, date-time or time cell comes back from FreeXL only as
// the text it formats ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS"), not as the
// serial number behind it, so it is kept as that text rather than as a number rebuilt
// to the second.
#include "workbook/xls/read/xls_reader.h"

#include <freexl.h>

#include "workbook/xls/read/formula_results.h"

namespace morvath::xls {
namespace {

// Each result is a clause that completes "Cannot open the workbook <path>: ". Codes a user could
// not tell apart share one wording, and an unlisted code keeps its number in the message.
std::string FreeXlReason(int code) {
  switch (code) {
    case FREEXL_FILE_NOT_FOUND: return "the file cannot be opened";
    case FREEXL_INSUFFICIENT_MEMORY: return "not enough memory to read it";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE: return "it is not an Excel workbook";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return "it is damaged or cut short (read error)";
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY: return "its compound-file structure is damaged";
    case FREEXL_BIFF_INVALID_BOF: return "its workbook records are damaged (bad BOF)";
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: return "its shared-string table is damaged";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "it holds no Excel workbook stream";
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_UNSELECTED_SHEET: return "a worksheet cannot be read";
    case FREEXL_INVALID_CHARACTER: return "it holds text that cannot be converted";
    case FREEXL_UNSUPPORTED_CHARSET: return "it uses an unsupported character set";
    case FREEXL_ILLEGAL_CELL_ROW_COL: return "a cell lies outside its worksheet";
    case FREEXL_ILLEGAL_RK_VALUE: return "it holds a damaged number";
    case FREEXL_CRAFTED_FILE: return "it is severely damaged";
    default: return "it cannot be read (FreeXL error " + std::to_string(code) + ")";
  }
}

// Owns the FreeXL handle, so each throw in ReadXls still closes the file. out() gives freexl_open
// the place to store the handle; a handle that stayed null is not closed.
class Handle {
public:
  ~Handle() {
    if (handle_) freexl_close(handle_);
  }
  const void** out() { return &handle_; }
  const void* get() const { return handle_; }

private:
  const void* handle_ = nullptr;
};

}  // namespace

// Copies each worksheet cell by cell out of FreeXL, then fills in formula results from
// workbook_stream and builds the Workbook from the finished sheets. Any FreeXL error on a sheet or
// cell abandons the whole read, so no partial workbook is returned.
Workbook ReadXls(const std::string& path, std::string_view workbook_stream) {
  // Only builds the exception; the caller has to throw it.
  const auto fail = [&](const std::string& reason) -> WorkbookError {
    return WorkbookError("Cannot open the workbook " + path + ": " + reason);
  };
  Handle xls;
  int rc = freexl_open(path.c_str(), xls.out());
  if (rc != FREEXL_OK) throw fail(FreeXlReason(rc));
  if (!xls.get()) throw fail("it cannot be read (it may be damaged)");

  unsigned int info = 0;
  // Only a definite answer refuses the file: if the query itself fails, reading goes on.
  if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
    throw fail("it is protected by a password");
  unsigned int sheet_count = 0;
  rc = freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheet_count);
  if (rc != FREEXL_OK) throw fail(FreeXlReason(rc));
  if (sheet_count == 0) throw fail("it holds no worksheet");
  // FreeXL takes sheet indexes as unsigned short, so this bound keeps the cast in the loop from
  // wrapping to an earlier sheet.
  if (sheet_count > 0xFFFF) throw fail("it holds too many worksheets");

  std::vector<Worksheet> sheets;
  sheets.reserve(sheet_count);
  for (unsigned int s = 0; s < sheet_count; ++s) {
    const auto index = static_cast<unsigned short>(s);
    const char* name = nullptr;
    rc = freexl_get_worksheet_name(xls.get(), index, &name);
    if (rc != FREEXL_OK) throw fail(FreeXlReason(rc));
    // A missing name becomes an empty string, since a std::string cannot be built from null.
    Worksheet& sheet = sheets.emplace_back(name ? name : "");
    // The dimension and cell calls below take no sheet index and work on the active worksheet, so
    // the selection must come first.
    rc = freexl_select_active_worksheet(xls.get(), index);
    if (rc != FREEXL_OK) throw fail(FreeXlReason(rc));
    unsigned int rows = 0;
    unsigned short cols = 0;
    rc = freexl_worksheet_dimensions(xls.get(), &rows, &cols);
    if (rc != FREEXL_OK) throw fail(FreeXlReason(rc));
    // Checked before the cell loop, so that a damaged size cannot make it run over a huge grid. It
    // also keeps the row and column numbers within what SetCell is given as int.
    if (rows > static_cast<unsigned int>(kMaxRows) || cols > kMaxCols)
      throw fail("worksheet \"" + sheet.Name() + "\" is larger than an Excel 97 worksheet");
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        rc = freexl_get_cell_value(xls.get(), r, c, &v);
        if (rc != FREEXL_OK) throw fail(FreeXlReason(rc));
        // Starts out empty and stays so for null cells, unlisted types and texts with a null
        // pointer.
        CellValue value;
        switch (v.type) {
          case FREEXL_CELL_INT: value = CellValue::Number(v.value.int_value); break;
          case FREEXL_CELL_DOUBLE: value = CellValue::Number(v.value.double_value); break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            if (v.value.text_value) value = CellValue::Text(v.value.text_value);
            break;
          default: break;  // FREEXL_CELL_NULL
        }
        // Empty cells are not stored, so a sheet holds only cells with content. Formula cells are
        // skipped here too and get their values after the loops.
        if (value.isEmpty()) continue;
        try {
          // FreeXL counts rows and columns from 0, the worksheet from 1: r = 0, c = 2 becomes row
          // 1, column 3.
          sheet.SetCell(static_cast<int>(r) + 1, c + 1, std::move(value));
        } catch (const WorkbookError& e) {
          // Thrown again through fail so that the message names the file as well as the cell
          // problem.
          throw fail(e.what());
        }
      }
  }
  // Must come before FromSheets, which takes the sheets over. With an empty stream, formula cells
  // simply stay empty.
  if (!workbook_stream.empty()) AddFormulaResults(workbook_stream, sheets);
  return Workbook::FromSheets(path, std::move(sheets));
}

}  // namespace morvath::xls
