// liborcus calls an import factory for every part of the file. Cells, shared strings
// and formula results come here; everything else (styles, references, views, named
// ranges...) goes on to liborcus's own spreadsheet model, which implements those
// interfaces fully. Formula cells keep the result saved in the file.
#include "workbook/ods_xlsx/ods_xlsx_reader.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/styles.hpp>

#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "workbook/ods_xlsx/orcus_compat.h"
#include "workbook/ods_xlsx/xlsx_normalise.h"
#include "workbook/ods_xlsx/zip_limits.h"
#include "workbook/read/isolated_read.h"
#include "workbook/shown_number.h"

namespace morvath {
namespace {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;
using ss::col_t;
using ss::row_t;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end: January and February belong
  // to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Taking off 399 first makes the division round down for
  // negative years: -1 gives era -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year from 0: 1 March gives 0, 1 January gives 306. The unsigned sum
  // with -3 wraps round to the right month number.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count of 1970-01-01 itself: era 4 gives 584388 and day 135080 of that era
  // makes up the rest, so that date returns 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// What the parser delivers. The first problem is kept and raised after parsing, so
// that no exception of ours crosses the parser.
struct Target {
  // A deque, because Sheet and Formula keep references to their Worksheet, and appending to a
  // deque leaves those valid where a vector would move its elements.
  std::deque<Worksheet> sheets;
  // A string's position is the id by which cells refer to it, so entries must never be removed or
  // reordered.
  std::vector<std::string> strings;
  std::string problem;
  // The day numbered 0, unless the file sets another. With this default 1970-01-01 becomes 25569.
  int origin_year = 1899, origin_month = 12, origin_day = 30;

  std::string path;
  // Counts the values delivered across all sheets, so a cell written twice counts twice.
  size_t cells = 0;

  // Cell values from every callback end here. The parser counts rows and columns from 0, the
  // worksheet from 1. After a first problem nothing more is stored, and a number that is not
  // finite is dropped without being counted.
  void Put(Worksheet& ws, row_t row, col_t col, CellValue value) {
    if (!problem.empty()) return;
    if (value.isNumber() && !std::isfinite(value.number())) return;
    // Stopped at once: parsing on to the end of a huge sheet would take minutes.
    if (++cells > kMaxZipCells)
      AbandonRead("Cannot open the workbook " + path + ": it holds more than " + std::to_string(kMaxZipCells) +
                  " cells");
    try {
      ws.SetCell(row + 1, col + 1, std::move(value));
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
};

// Gathers the file's string table into Target::strings and returns each string's index as its id.
// Fonts and colours of the segments are ignored, since a cell keeps plain text.
class SharedStrings final : public iface::import_shared_strings {
public:
  explicit SharedStrings(Target& t) : t_(t) {}
  size_t append(std::string_view s) override {
    t_.strings.emplace_back(s);
    return t_.strings.size() - 1;
  }
  // Equal texts are not merged; each gets an id of its own.
  size_t add(std::string_view s) override { return append(s); }
  void set_segment_font(size_t) override {}
  void set_segment_bold(bool) override {}
  void set_segment_italic(bool) override {}
  void set_segment_font_name(std::string_view) override {}
  void set_segment_font_size(double) override {}
  void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void append_segment(std::string_view s) override { segments_ += s; }
  // Joins the pieces of a formatted text into one string: "H", "2" and "O" become "H2O". The
  // buffer is cleared so that the next text starts empty.
  size_t commit_segments() override {
    const size_t id = append(segments_);
    segments_.clear();
    return id;
  }

private:
  Target& t_;
  std::string segments_;
};

// Receives one formula cell at a time: set_position starts it, a result setter fills result_ and
// commit stores it. A Sheet has a single Formula and uses it for all its formula cells.
class Formula final : public iface::import_formula {
public:
  Formula(Target& t, Worksheet& ws) : t_(t), ws_(ws) {}
  void set_position(row_t row, col_t col) override {
    row_ = row;
    col_ = col;
    // Without this reset, a formula with no saved result would take over that of the cell before
    // it.
    result_ = CellValue();
  }
  void set_formula(ss::formula_grammar_t, std::string_view) override {}
  void set_shared_formula_index(size_t) override {}
  void set_result_string(std::string_view value) override { result_ = CellValue::Text(std::string(value)); }
  void set_result_value(double value) override { result_ = CellValue::Number(value); }
  void set_result_bool(bool value) override { result_ = CellValue::Number(value ? 1 : 0); }
  void set_result_empty() override { result_ = CellValue(); }
  void commit() override { t_.Put(ws_, row_, col_, result_); }

private:
  Target& t_;
  Worksheet& ws_;
  row_t row_ = 0;
  col_t col_ = 0;
  CellValue result_;
};

class Sheet final : public orcus_compat::ImportSheet {
public:
  Sheet(Target& t, Worksheet& ws, iface::import_sheet* model) : t_(t), ws_(ws), model_(model), formula_(t, ws) {}

  iface::import_formula* get_formula() override { return &formula_; }
  iface::import_sheet_view* get_sheet_view() override { return model_ ? model_->get_sheet_view() : nullptr; }
  iface::import_sheet_properties* get_sheet_properties() override {
    return model_ ? model_->get_sheet_properties() : nullptr;
  }
  iface::import_data_table* get_data_table() override { return model_ ? model_->get_data_table() : nullptr; }
  iface::import_auto_filter* get_auto_filter() override { return model_ ? model_->get_auto_filter() : nullptr; }
  iface::import_table* get_table() override { return model_ ? model_->get_table() : nullptr; }
  iface::import_conditional_format* get_conditional_format() override {
    return model_ ? model_->get_conditional_format() : nullptr;
  }
  iface::import_named_expression* get_named_expression() override {
    return model_ ? model_->get_named_expression() : nullptr;
  }
  iface::import_array_formula* get_array_formula() override { return nullptr; }

  void set_auto(row_t row, col_t col, std::string_view s) override {
    double v = 0;
    // A number must take up the whole text: "12" becomes a number, while "12 g", "+5", " 5" and an
    // empty text stay text. from_chars ignores the locale, so the decimal sign is always a point.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && end == s.data() + s.size())
      t_.Put(ws_, row, col, CellValue::Number(v));
    else
      t_.Put(ws_, row, col, CellValue::Text(std::string(s)));
  }
  void set_string(row_t row, col_t col, ss::string_id_t id) override {
    // An id past the end of the table fails the whole read, through problem, rather than leaving
    // the cell silently empty.
    if (id < t_.strings.size())
      t_.Put(ws_, row, col, CellValue::Text(t_.strings[id]));
    else if (t_.problem.empty())
      t_.problem = "a cell refers to a missing shared string";
  }
  void set_value(row_t row, col_t col, double value) override { t_.Put(ws_, row, col, CellValue::Number(value)); }
  void set_bool(row_t row, col_t col, bool value) override { t_.Put(ws_, row, col, CellValue::Number(value ? 1 : 0)); }
  // Dates and times become the serial day number a spreadsheet stores for them.
  void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute, double second) override {
    // Checked before the conversion, because DaysFromCivil takes month and day as unsigned and a
    // negative one would wrap to a huge value.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
      if (t_.problem.empty()) t_.problem = "a cell holds an invalid date";
      return;
    }
    const double days = static_cast<double>(DaysFromCivil(year, month, day) -
                                            DaysFromCivil(t_.origin_year, t_.origin_month, t_.origin_day));
    // The time of day is the fraction of 86400 seconds: with the default origin, 1900-01-01 18:00
    // is 2 + 64800 / 86400 = 2.75.
    t_.Put(ws_, row, col, CellValue::Number(days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0));
  }
  // Only noted here, and turned into shown text by ShowFormattedNumbers after parsing, when both
  // the cell's value and the styles have been read.
  void set_format(row_t row, col_t col, size_t xf) override { formats_[{row + 1, col + 1}] = xf; }
  // Formats given to a block of cells are not noted, so they never lead to a ShownNumber cell.
  void set_format(row_t, col_t, row_t, col_t, size_t) override {}
  void fill_down_cells(row_t src_row, col_t src_col, row_t range_size) override {
    // Checked here because the source cell is read directly, without passing through Put.
    if (src_row < 0 || src_row >= kMaxRows || src_col < 0 || src_col >= kMaxCols) return;
    const CellValue v = ws_.Cell(src_row + 1, src_col + 1);
    // Source row 4 with a range_size of 3 fills rows 5 to 7, counted from 0. Each copy counts
    // towards kMaxZipCells, and the loop ends at the first problem.
    for (row_t r = 1; r <= range_size && t_.problem.empty(); ++r) t_.Put(ws_, src_row + r, src_col, v);
  }
  // The full xlsx grid, the same size as model_doc_ is given; kMaxRows and kMaxCols play no part
  // in what liborcus is told.
  ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

  // Cells given a cell format, by (row, col) from 1.
  const std::map<std::pair<int, int>, size_t>& Formats() const { return formats_; }
  Worksheet& Sheet_() { return ws_; }

private:
  std::map<std::pair<int, int>, size_t> formats_;
  Target& t_;
  Worksheet& ws_;
  iface::import_sheet* model_;
  Formula formula_;
};

class Settings final : public iface::import_global_settings {
public:
  Settings(Target& t, iface::import_global_settings* model) : t_(t), model_(model) {}
  // The origin applies to dates delivered from now on; cells already converted are not worked out
  // again.
  void set_origin_date(int year, int month, int day) override {
    t_.origin_year = year;
    t_.origin_month = month;
    t_.origin_day = day;
    if (model_) model_->set_origin_date(year, month, day);
  }
  void set_default_formula_grammar(ss::formula_grammar_t g) override {
    grammar_ = g;
    if (model_) model_->set_default_formula_grammar(g);
  }
  ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
  void set_character_set(orcus::character_set_t c) override {
    if (model_) model_->set_character_set(c);
  }

private:
  Target& t_;
  iface::import_global_settings* model_;
  ss::formula_grammar_t grammar_ = ss::formula_grammar_t::unknown;
};

class Factory final : public iface::import_factory {
public:
  // own: a file Morvath may have written, which has no sheet views, filters, tables or
  // names; its sheets need no place in liborcus's model, which costs megabytes a sheet.
  Factory(Target& t, bool own)
      : t_(t),
        own_(own),
        model_doc_({kMaxRows, kMaxCols}),
        model_(model_doc_),
        strings_(t),
        settings_(t, model_.get_global_settings()) {}

  iface::import_global_settings* get_global_settings() override { return &settings_; }
  iface::import_shared_strings* get_shared_strings() override { return &strings_; }
  iface::import_styles* get_styles() override { return model_.get_styles(); }
  iface::import_named_expression* get_named_expression() override { return model_.get_named_expression(); }
  iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t cxt) override {
    return model_.get_reference_resolver(cxt);
  }
  iface::import_pivot_cache_definition* create_pivot_cache_definition(ss::pivot_cache_id_t id) override {
    return model_.create_pivot_cache_definition(id);
  }
  iface::import_pivot_cache_records* create_pivot_cache_records(ss::pivot_cache_id_t id) override {
    return model_.create_pivot_cache_records(id);
  }
  iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
    iface::import_sheet* model_sheet = own_ ? nullptr : model_.append_sheet(index, name);
    Worksheet& ws = t_.sheets.emplace_back(std::string(name));
    sheets_.push_back(std::make_unique<Sheet>(t_, ws, model_sheet));
    return sheets_.back().get();
  }
  iface::import_sheet* get_sheet(std::string_view name) override {
    for (size_t i = 0; i < t_.sheets.size(); ++i)
      if (t_.sheets[i].Name() == name) return sheets_[i].get();
    return nullptr;
  }
  iface::import_sheet* get_sheet(ss::sheet_t index) override {
    return index >= 0 && static_cast<size_t>(index) < sheets_.size() ? sheets_[index].get() : nullptr;
  }
  void finalize() override {}

  // Number cells whose number format is one a ShownNumber cell takes become
  // ShownNumber cells showing that text.
  void ShowFormattedNumbers() {
    const ss::styles& styles = model_doc_.get_styles();
    for (auto& sheet : sheets_) {
      for (const auto& [at, xf] : sheet->Formats()) {
        Worksheet& ws = sheet->Sheet_();
        const CellValue cell = ws.Cell(at.first, at.second);
        const ss::cell_format_t* format = styles.get_cell_format(xf);
        if (!cell.isNumber() || format == nullptr) continue;
        const std::string code = orcus_compat::NumberFormatCode(styles, *format);
        if (code.empty()) continue;
        if (const auto shown = ShowWithFormat(cell.number(), code); shown && ShownNumberFormat(*shown) == code)
          ws.SetCell(at.first, at.second, CellValue::ShownNumber(cell.number(), *shown));
      }
    }
  }

private:
  Target& t_;
  bool own_;
  // The order of these members matters: model_ is built on model_doc_, and settings_ takes a
  // pointer from model_.
  ss::document model_doc_;
  ss::import_factory model_;
  SharedStrings strings_;
  Settings settings_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
};

}  // namespace

Workbook ReadZipWorkbook(const std::string& path, ZipWorkbookKind kind, bool shownNumbers) {
  const auto fail = [&](const std::string& reason) {
    return WorkbookError("Cannot open the workbook " + path + ": " + reason);
  };
  {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const auto problem = ZipBombProblem(bytes)) throw fail(*problem);
  }
  Target target;
  target.path = path;
  try {
    Factory factory(target, shownNumbers);
    if (kind == ZipWorkbookKind::Xlsx) {
      orcus::orcus_xlsx reader(&factory);
      if (const auto normalised = shownNumbers ? std::nullopt : NormalisedXlsx(path))
        reader.read_stream(*normalised);
      else
        reader.read_file(path);
      if (shownNumbers) factory.ShowFormattedNumbers();
    } else {
      orcus::orcus_ods reader(&factory);
      reader.read_file(path);
    }
  } catch (const std::bad_alloc&) {
    throw fail("not enough memory to read it");
  } catch (const std::exception& e) {
    throw fail(std::string("it is damaged or not a workbook (") + e.what() + ")");
  }
  if (!target.problem.empty()) throw fail(target.problem);
  if (target.sheets.empty()) throw fail("it holds no worksheet");
  std::vector<Worksheet> sheets(std::make_move_iterator(target.sheets.begin()),
                                std::make_move_iterator(target.sheets.end()));
  return Workbook::FromSheets(path, std::move(sheets));
}

}  // namespace morvath
