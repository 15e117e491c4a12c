// A capture appended to a results file that already holds many: the whole file is read,
// told as Morvath's own and written again, in .xls and in .xlsx.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "workbook/results/results_append.h"
#include "workbook/results/results_workbook.h"
#include "workbook/shown_number.h"
#include "workbook/workbook.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

// A capture's worksheet: its caption, condition and message rows, then a grid of texts
// and numbers shown as texts.
void FillCapture(Worksheet& ws, int n) {
  ws.SetCell(1, 1, CellValue::Text("Vapor Pressure Calculator (UNIFAC)"));
  ws.SetCell(2, 1, CellValue::Text("Temperature = " + std::to_string(n) + ". C"));
  ws.SetCell(3, 1, CellValue::Text("Total Pressure 64.37 mm Hg"));
  ws.SetCell(4, 1, CellValue::Text("OK"));
  const char* headings[] = {"", "Liq Vol", "Liq Vol Frac", "Liq Mol Frac", "Pure VapPress", "Gamma"};
  for (int c = 1; c <= 6; ++c) ws.SetCell(6, c, CellValue::Text(headings[c - 1]));
  for (int r = 7; r <= 12; ++r) {
    ws.SetCell(r, 1, CellValue::Text("Compound " + std::to_string(r)));
    for (int c = 2; c <= 6; ++c) {
      ws.SetCell(r, c, *NumberShownAs(std::to_string(r * 0.0137 + c + n * 1e-4).substr(0, 8)));
      ws.SetCell(r, c + 5, CellValue::Number(r / 7.0 + c * n));
    }
  }
}

struct ResultsFile {
  fs::path folder;
  ResultsFile() {
    std::string name = (fs::temp_directory_path() / "morvath-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder = name;
  }
  ~ResultsFile() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// state.range(0): 0 .xls, 1 .xlsx; state.range(1): the worksheets already there.
void BM_AppendCapture(benchmark::State& state) {
  const bool xlsx = state.range(0) == 1;
  const int sheets = static_cast<int>(state.range(1));
  ResultsFile files;
  const std::string original = (files.folder / (xlsx ? "many.xlsx" : "many.xls")).string();
  Workbook book = Workbook::Create();
  for (int s = 1; s <= sheets; ++s) {
    if (s > 1) book.AddAfter(s - 1);
    book.SetName(s, ResultsSheetName(s));
    FillCapture(book.ByPosition(s), s);
  }
  book.SaveAs(original);
  Workbook capture = Workbook::Create();
  FillCapture(capture.ByPosition(1), 0);
  const std::string file = (files.folder / (xlsx ? "copy.xlsx" : "copy.xls")).string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(original, file, fs::copy_options::overwrite_existing);
    state.ResumeTiming();
    AppendResultsSheet(file, capture.ByPosition(1));
  }
  state.counters["file_kB"] = static_cast<double>(fs::file_size(original)) / 1024;
}
BENCHMARK(BM_AppendCapture)
    ->ArgsProduct({{0, 1}, {1, 1000, 2000}})
    ->ArgNames({"xlsx", "sheets"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvath
