// compounds: the names of the database, all of them or those holding a text.
#include <algorithm>
#include <string_view>

#include "cli/cli_commands.h"
#include "workbook/database/compound_notes.h"
#include "workbook/database/compound_rows.h"

namespace morvath::cli {
namespace {

// Entry c - 1 labels sheet column c, so the order must stay that of the sheet and the length that
// of the loop in ListCompounds.
constexpr const char* kColumns[] = {"Name", "MolWt", "Density", "AntA", "AntB", "AntC", "AntTmin", "AntTmax"};

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// An empty text is found at the start of any name that has characters. An empty name matches
// nothing, because its begin and end coincide, so rows without a name drop out of the listing even
// when search is empty.
bool Holds(std::string_view name, std::string_view text) {
  return std::search(name.begin(), name.end(), text.begin(), text.end(),
                     [](char a, char b) { return Folded(a) == Folded(b); }) != name.end();
}

JsonValue CellJson(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Number: return cell.number();
    case CellValue::Kind::Text:
    case CellValue::Kind::ShownNumber: return cell.text();
    case CellValue::Kind::Empty: break;
  }
  return {};
}

}  // namespace

CompoundListing ListCompounds(CliContext& ctx, const std::string& search) {
  const CompoundDatabase& db = ctx.Database().Database();
  const auto notes = NotesByName(db.NotesSheet);
  CompoundListing listing;
  JsonValue::Array rows;
  for (int r = kFirstCompoundRow; r <= db.CmpdSheet.rows(); ++r) {
    std::string name = NameCellText(db.CmpdSheet(r, 1));
    if (!Holds(name, search)) continue;
    JsonValue::Object row;
    // A sheet with fewer than eight columns gives null for those it lacks, so each object has the
    // same keys.
    for (int c = 1; c <= 8; ++c)
      row.emplace_back(kColumns[c - 1], c <= db.CmpdSheet.cols() ? CellJson(db.CmpdSheet(r, c)) : JsonValue());
    const auto note = notes.find(name);
    row.emplace_back("Note", note == notes.end() ? JsonValue() : JsonValue(note->second));
    rows.emplace_back(std::move(row));
    listing.names.push_back(std::move(name));
  }
  listing.rows = std::move(rows);
  return listing;
}

}  // namespace morvath::cli
