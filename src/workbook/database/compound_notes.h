#pragma once
// The optional worksheet "Notes" of the compound database: one row per compound, its
// name in column 1 and what the user should know about it in column 2, shown as the
// compound's tooltip.
#include <string>
#include <unordered_map>

#include "engine/cell_table.h"

namespace morvath {

// Name -> note, from rows 2..R of the block. Rows without a name or a note are passed
// over; when a name occurs twice the lower row wins, as in "Cmpd Data". Names are kept
// as they are: they match compounds exactly, letter case included.
std::unordered_map<std::string, std::string> NotesByName(const CellTable& notesSheet);

}  // namespace morvath
