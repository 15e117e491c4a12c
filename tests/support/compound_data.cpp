/*
 * Reads the project's tab-separated tables from disk on each call and turns them into the engine's
 * records, worksheets and mixture state. ReadTsv feeds every loader: the record loader picks a
 * line by name, while the sheet loaders place each value at a cell counted from 1. MakeState
 * builds on LoadCmpds and sizes the mixture arrays last, when the compounds, their count and the
 * model are in place.
 */
#include "compound_data.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/mixture_pipeline.h"

namespace morvath::testdata {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every line of the file split at tabs, the header line included.
Rows ReadTsv(const std::string& file) {
  const std::string path = std::string(MORVATH_COMPOUND_DIR) + "/" + file;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  Rows rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    // A trailing tab adds no field: "a", tab, "b", tab gives two fields, not three. A line that is
    // not empty gives at least one.
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

double ToDouble(const std::string& text) { return std::stod(text); }

CellValue NumberOrText(const std::string& text) {
  const std::optional<double> v = CellAsDouble(CellValue::Text(text));
  return v ? CellValue::Number(*v) : CellValue::Text(text);
}

}  // namespace

CmpdRecord LoadCmpd(const std::string& name) {
  for (const auto& f : ReadTsv("cmpd-data.tsv")) {
    // Short lines are passed over before any conversion. The first line with the name wins.
    if (f.size() < 8 || f[0] != name) continue;
    CmpdRecord c;
    c.Name = f[0];
    c.MolWt = ToDouble(f[1]);
    c.Density = ToDouble(f[2]);
    c.AntA = ToDouble(f[3]);
    c.AntB = ToDouble(f[4]);
    c.AntC = ToDouble(f[5]);
    c.AntTmin = ToDouble(f[6]);
    c.AntTmax = ToDouble(f[7]);
    return c;
  }
  throw std::runtime_error("compound not in cmpd-data.tsv: " + name);
}

CmpdList LoadCmpds(std::initializer_list<std::string> names) {
  CmpdList list{};
  int i = 0;
  // Slot 0 keeps its default record, as compounds count from 1.
  for (const std::string& n : names) list.at(++i) = LoadCmpd(n);
  return list;
}

CellTable LoadUnifacSheet() {
  const Rows rows = ReadTsv("unifac.tsv");
  // Compounds are counted by change of name, so the lines of one compound must be adjacent; a name
  // that comes back later takes another row.
  std::vector<std::string> names;
  for (size_t r = 1; r < rows.size(); ++r)
    if (names.empty() || names.back() != rows[r][0]) names.push_back(rows[r][0]);
  constexpr int kSubgroups = 108;
  CellTable sheet(2 + static_cast<int>(names.size()), kSubgroups + 1);
  sheet.at(1, 1) = CellValue::Text("Name");
  for (int k = 1; k <= kSubgroups; ++k) sheet.at(2, k + 1) = CellValue::Number(k);
  int row = 2;
  std::string current;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& f = rows[r];
    if (f.size() < 4) throw std::runtime_error("short line in unifac.tsv");
    if (f[0] != current) {
      current = f[0];
      sheet.at(++row, 1) = CellValue::Text(current);
    }
    // Subgroup 1 lands in column 2 and subgroup 108 in column 109.
    sheet.at(row, std::stoi(f[1]) + 1) = CellValue::Number(ToDouble(f[3]));
  }
  return sheet;
}

CellTable LoadNrtlSheet() {
  const Rows rows = ReadTsv("nrtl.tsv");
  CellTable sheet(static_cast<int>(rows.size()), 5);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size() && c < 5; ++c) {
      const int row = static_cast<int>(r) + 1, col = static_cast<int>(c) + 1;
      // The two names stay text even if they look like numbers. The other three columns become
      // numbers where they parse, so their headings remain text.
      sheet.at(row, col) = col <= 2 ? CellValue::Text(rows[r][c]) : NumberOrText(rows[r][c]);
    }
  }
  return sheet;
}

MixtureState MakeState(std::initializer_list<std::string> names, const std::string& thermoModel) {
  MixtureState s;
  s.Cmpds = LoadCmpds(names);
  s.NumCmpds = static_cast<int>(names.size());
  s.ThermoModel = thermoModel;
  ResizeMixtureArrays(s);
  return s;
}

}  // namespace morvath::testdata
