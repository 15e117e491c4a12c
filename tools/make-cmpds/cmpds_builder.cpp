#include "cmpds_builder.h"

#include <map>
#include <set>
#include <stdexcept>

namespace morvath {

namespace {

// Worksheet rows and columns count from 1, header fields from 0.
void WriteHeading(Worksheet& sheet, const std::vector<std::string>& header) {
  for (size_t c = 0; c < header.size(); ++c) sheet.SetCell(1, static_cast<int>(c) + 1, CellValue::Text(header[c]));
}

// Rows of text columns and number columns, from row 2 on.
void WriteRows(Worksheet& sheet, const TsvTable& table, size_t textColumns, const std::string& source) {
  // Messages give this worksheet row. ReadTsv drops blank lines, so it can be smaller than the
  // line number in the source file.
  int row = 2;
  for (const auto& fields : table.rows) {
    for (size_t c = 0; c < fields.size(); ++c) {
      const int col = static_cast<int>(c) + 1;
      if (c < textColumns) {
        if (fields[c].empty()) throw std::runtime_error(source + ": empty name in row " + std::to_string(row));
        sheet.SetCell(row, col, CellValue::Text(fields[c]));
      } else if (!fields[c].empty()) {
        // A missing number stays a gap in the sheet, which a reader can tell from a real 0.
        sheet.SetCell(row, col, CellValue::Number(ParseNumberField(fields[c], source + " row " + std::to_string(row))));
      }
    }
    ++row;
  }
}

// The field is read as a double and compared with its truncation: "12" and "12.0" give 12, "12.5"
// is refused, and so are 0 and 109.
int ParseSubgroup(const std::string& field, const std::string& where) {
  const double k = ParseNumberField(field, where);
  if (k != static_cast<int>(k) || k < 1 || k > kUnifacSubgroupCount)
    throw std::runtime_error(where + ": subgroup " + field + " is outside 1.." + std::to_string(kUnifacSubgroupCount));
  return static_cast<int>(k);
}

void BuildCmpdData(Worksheet& sheet, const TsvTable& cmpdData) {
  // BuildNotes takes field 6 of these rows by position, which this count makes valid.
  if (cmpdData.header.size() != 8) throw std::runtime_error("cmpd-data: 8 columns expected");
  std::set<std::string> names;
  // Must come before the other builders: they collect the names in sets, where a second entry
  // would vanish unnoticed.
  for (const auto& fields : cmpdData.rows)
    if (!names.insert(fields[0]).second) throw std::runtime_error("cmpd-data: " + fields[0] + " is listed twice");
  WriteHeading(sheet, cmpdData.header);
  WriteRows(sheet, cmpdData, 1, "cmpd-data");
}

// Works in three passes: subgroup names by number, counts grouped by compound, then one row per
// compound. Subgroup k is in column k + 1 throughout, so subgroup 3 fills column 4.
void BuildUnifac(Worksheet& sheet, const CmpdsSources& src) {
  std::map<int, std::string> subgroupNames;
  const size_t kCol = src.subgroups.Column("k"), nameCol = src.subgroups.Column("subgroup");
  for (const auto& fields : src.subgroups.rows)
    subgroupNames[ParseSubgroup(fields[kCol], "subgroups")] = fields[nameCol];
  // The keys all lie in 1..108, so 108 distinct ones mean that no number is absent and the heading
  // has no gap.
  if (static_cast<int>(subgroupNames.size()) != kUnifacSubgroupCount)
    throw std::runtime_error("subgroups: " + std::to_string(kUnifacSubgroupCount) + " subgroups expected");

  // Column 1 of the heading rows keeps the block contiguous with the compound names.
  sheet.SetCell(1, 1, CellValue::Text("Subgroup"));
  sheet.SetCell(2, 1, CellValue::Text("Name"));
  for (const auto& [k, name] : subgroupNames) {
    sheet.SetCell(1, k + 1, CellValue::Number(k));
    sheet.SetCell(2, k + 1, CellValue::Text(name));
  }

  std::set<std::string> known;
  for (const auto& fields : src.cmpdData.rows) known.insert(fields[0]);
  const size_t nameIn = src.unifac.Column("Name"), kIn = src.unifac.Column("k"), countIn = src.unifac.Column("Count");
  // Compound name, then subgroup number, to count. The grouping lets the source list a compound's
  // subgroups in any order, even apart from each other.
  std::map<std::string, std::map<int, double>> counts;
  for (const auto& fields : src.unifac.rows) {
    const std::string& name = fields[nameIn];
    if (!known.count(name)) throw std::runtime_error("unifac: " + name + " is not in cmpd-data");
    const int k = ParseSubgroup(fields[kIn], "unifac " + name);
    const double count = ParseNumberField(fields[countIn], "unifac " + name);
    // emplace keeps the first count and reports the clash, so a repeated subgroup is neither added
    // up nor overwritten.
    if (!counts[name].emplace(k, count).second)
      throw std::runtime_error("unifac: subgroup " + fields[kIn] + " of " + name + " is given twice");
  }

  int row = 3;
  for (const auto& fields : src.cmpdData.rows) {
    auto it = counts.find(fields[0]);
    // A compound without subgroups gets no row. The row number advances only after a row is
    // written, which keeps the block free of blank rows.
    if (it == counts.end()) continue;
    sheet.SetCell(row, 1, CellValue::Text(fields[0]));
    for (const auto& [k, count] : it->second) sheet.SetCell(row, k + 1, CellValue::Number(count));
    ++row;
  }
}

void BuildNrtl(Worksheet& sheet, const TsvTable& nrtl, const TsvTable& cmpdData) {
  if (nrtl.header.size() != 5) throw std::runtime_error("nrtl: 5 columns expected");
  std::set<std::string> known;
  for (const auto& fields : cmpdData.rows) known.insert(fields[0]);
  // Every row of the block is read as a pair, the heading row too.
  if (known.count(nrtl.header[0]) && known.count(nrtl.header[1]))
    throw std::runtime_error("nrtl: the heading names two compounds");
  // Both names of each pair are checked before anything is written to the sheet.
  for (const auto& fields : nrtl.rows)
    for (int c = 0; c < 2; ++c)
      if (!known.count(fields[c])) throw std::runtime_error("nrtl: " + fields[c] + " is not in cmpd-data");
  WriteHeading(sheet, nrtl.header);
  WriteRows(sheet, nrtl, 2, "nrtl");
}

// Each "degC" becomes the degree sign and "C". The search resumes at the replaced spot, and as the
// new text does not contain "degC", the loop ends.
std::string Celsius(std::string text) {
  for (size_t at = text.find("degC"); at != std::string::npos; at = text.find("degC", at))
    text.replace(at, 4, "\u00B0C");
  return text;
}

void BuildNotes(Worksheet& sheet, const CmpdsSources& src) {
  // Each compound's density basis, notes and CRC name, from either table.
  struct Said {
    std::string densityBasis, notes, crcName;
  };
  std::map<std::string, Said> rows;
  const size_t nameIn = src.notes.Column("Name"), densityIn = src.notes.Column("Density basis"),
               notesIn = src.notes.Column("Notes"), crcIn = src.notes.Column("CRC name");
  for (const auto& fields : src.notes.rows)
    if (!rows.emplace(fields[nameIn], Said{fields[densityIn], fields[notesIn], fields[crcIn]}).second)
      throw std::runtime_error("notes: " + fields[nameIn] + " is listed twice");
  if (!src.firstNotes.rows.empty()) {
    const size_t firstNameIn = src.firstNotes.Column("Name"), firstNotesIn = src.firstNotes.Column("Notes");
    for (const auto& fields : src.firstNotes.rows)
      if (!rows.emplace(fields[firstNameIn], Said{"", fields[firstNotesIn], ""}).second)
        throw std::runtime_error("notes: " + fields[firstNameIn] + " is listed twice");
  }
  std::set<std::string> known;
  for (const auto& fields : src.cmpdData.rows) known.insert(fields[0]);
  for (const auto& [name, fields] : rows)
    if (!known.count(name)) throw std::runtime_error("notes: " + name + " is not in cmpd-data");

  sheet.SetCell(1, 1, CellValue::Text("Name"));
  sheet.SetCell(1, 2, CellValue::Text("Note"));
  int row = 2;
  for (const auto& cmpd : src.cmpdData.rows) {
    const auto it = rows.find(cmpd[0]);
    if (it == rows.end()) continue;
    const Said& f = it->second;
    const std::string note = CompoundNote(f.densityBasis, f.notes, f.crcName, cmpd[6]);
    if (note.empty()) continue;
    sheet.SetCell(row, 1, CellValue::Text(cmpd[0]));
    sheet.SetCell(row, 2, CellValue::Text(note));
    ++row;
  }
}

}  // namespace

std::string CompoundNote(const std::string& densityBasis, const std::string& notes, const std::string& crcName,
                         const std::string& antTmin) {
  std::vector<std::string> parts;
  static const std::string kSolid = "solid at 20 degC (m.p. ";
  const auto solid = [&parts](const std::string& text) {
    const size_t end = text.find(" degC", kSolid.size());
    if (end == std::string::npos) throw std::runtime_error("notes: no melting point in \"" + text + "\"");
    parts.push_back("solid below " + text.substr(kSolid.size(), end - kSolid.size()) + " \u00B0C");
  };
  if (densityBasis.rfind(kSolid, 0) == 0) solid(densityBasis);
  size_t start = 0;
  while (start < notes.size()) {
    size_t end = notes.find("; ", start);
    if (end == std::string::npos) end = notes.size();
    const std::string part = notes.substr(start, end - start);
    start = end + 2;
    if (part.rfind(kSolid, 0) == 0)
      solid(part);
    else if (part == "Antoine range starts above 20 degC")
      parts.push_back("Antoine range starts at " + antTmin + " \u00B0C");
    else if (part == "name chosen by hand")
      parts.push_back("CRC name: " + crcName);
    else if (part.rfind("n- added", 0) != 0)
      parts.push_back(Celsius(part));
  }
  std::string note;
  for (const std::string& part : parts) note += (note.empty() ? "" : "; ") + part;
  return note;
}

Workbook BuildCompoundWorkbook(const CmpdsSources& sources) {
  Workbook book = Workbook::Create();
  book.SetName(1, "Cmpd Data");
  BuildCmpdData(book.ByPosition(1), sources.cmpdData);
  BuildUnifac(book.AddAfter(1), sources);
  book.SetName(2, "UNIFAC");
  BuildNrtl(book.AddAfter(2), sources.nrtl, sources.cmpdData);
  book.SetName(3, "NRTL");
  // Without rows the notes table's columns are never looked up, so its header need not have them.
  if (!sources.notes.rows.empty()) {
    BuildNotes(book.AddAfter(3), sources);
    book.SetName(4, "Notes");
  }
  return book;
}

}  // namespace morvath
