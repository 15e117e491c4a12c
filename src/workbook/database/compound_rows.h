#pragma once
// Reading compounds out of the "Cmpd Data" table: the drop-down names, lookup by
// name, the copy into CmpdRecord and the checks that make a compound usable.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"
#include "engine/refusal.h"

namespace morvath {

// Row 1 holds headings; compounds start here.
inline constexpr int kFirstCompoundRow = 2;

// A name cell as the drop-downs show it: a text as it is, a number in its shortest
// form, an empty cell as "".
std::string NameCellText(const CellValue& cell);

// Column 1 of rows 2..R in sheet order, one entry per row, duplicates included.
std::vector<std::string> CompoundNames(const CellTable& cmpdSheet);

// The last row (from 2) whose name equals name exactly, letter case included; 0 when
// no row matches.
int FindCompoundRow(const CellTable& cmpdSheet, std::string_view name);

struct CompoundRowCopy {
  CmpdRecord record;
  // First of columns 2..8 holding text that is not a number (its value is taken as 0);
  // 0 when every cell converted.
  int nonNumericColumn = 0;
};

// Name from column 1; MolWt, Density, AntA, AntB, AntC, AntTmin, AntTmax from
// columns 2..8 as doubles, an empty cell giving 0.
CompoundRowCopy CopyCompoundRow(const CellTable& cmpdSheet, int row);

// Why a copied compound cannot be used, if it cannot:
//   "Non-numeric Molecular Data on " + name + " (column X)"  a text cell in columns B..H
//   "Missing Molecular Data on " + name   MolWt, Density, AntA, AntB or AntC is 0
//   "Impossible Molecular Data on " + name + " (column B)" or "(column C)"  MolWt or
//       Density below 0; "(columns G and H)"  AntTmin above AntTmax
std::optional<Refusal> CompoundUsabilityMessage(const CompoundRowCopy& copy);

// The first compound row, from the top, whose data cannot be (the "Impossible" cases
// above). Rows with text or missing data are left to the check of the selection.
std::optional<Refusal> FirstImpossibleCompound(const CellTable& cmpdSheet);

// Fills cmpds[1..numCmpds] from the names the drop-downs show, each from its last
// matching row (FindCompoundRow); then the compounds are checked in selection order
// and the first unusable one refuses the selection ("No compound named "NAME" in the
// database" for a name no row holds). Entries of cmpds beyond numCmpds
// are reset.
std::optional<Refusal> BuildSelectedCompounds(const CellTable& cmpdSheet,
                                              const std::array<std::string, kMaxCmpds>& shownNames, int numCmpds,
                                              CmpdList& cmpds);

}  // namespace morvath
