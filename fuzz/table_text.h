#pragma once
// The input of fuzz_database_tables: a small text that the fuzzer mutates, decoded
// into the choice a user makes and the three database tables.
//
// Sections are separated by form feeds: control, "Cmpd Data", "UNIFAC", "NRTL". Lines
// end in newlines and cells are separated by tabs. A table cell that is empty stays
// empty; one starting with an apostrophe is the text after it; one that strtod reads
// whole (nan, inf, hex and subnormal numbers included) is that number; anything else
// is text. The control section's first line holds the model, the temperature and the
// pressure as field texts, and the solver's pass bound ("" for the default); each
// further line a compound's name and its volume text, at most six.
#include <string>
#include <string_view>
#include <vector>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"

namespace morvath::fuzz {

inline constexpr int kMaxTableRows = 64;
inline constexpr int kMaxTableCols = 128;

struct ChosenCompound {
  std::string name;
  std::string volumeText;
};

struct TableInput {
  std::string model;
  std::string temperatureText;
  std::string pressureText;
  std::string passBoundText;
  std::vector<ChosenCompound> compounds;
  CellTable cmpdSheet;
  CellTable unifacSheet;
  CellTable nrtlSheet;
};

TableInput DecodeTableInput(std::string_view text);

}  // namespace morvath::fuzz
