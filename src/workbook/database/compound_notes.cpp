/*
 * Turns the notes table into a lookup from compound name to note, reading names through
 * NameCellText so that a numeric name matches the drop-downs' text.
 */
#include "workbook/database/compound_notes.h"

#include "workbook/database/compound_rows.h"

namespace morvath {

std::unordered_map<std::string, std::string> NotesByName(const CellTable& notesSheet) {
  std::unordered_map<std::string, std::string> notes;
  // Also covers the empty table of a database without notes.
  if (notesSheet.cols() < 2) return notes;
  for (int r = kFirstCompoundRow; r <= notesSheet.rows(); ++r) {
    std::string name = NameCellText(notesSheet(r, 1));
    std::string note = NameCellText(notesSheet(r, 2));
    if (name.empty() || note.empty()) continue;
    notes[std::move(name)] = std::move(note);
  }
  return notes;
}

}  // namespace morvath
