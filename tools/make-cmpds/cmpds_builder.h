#pragma once
// Builds the bundled compound database from its tab-separated sources.
#include <string>

#include "tsv_table.h"
#include "workbook/workbook.h"

namespace morvath {

struct CmpdsSources {
  TsvTable cmpdData;    // Name MolWt Density AntA AntB AntC AntTmin AntTmax
  TsvTable unifac;      // Name k Subgroup Count, one row per subgroup of a compound
  TsvTable nrtl;        // A B bAB bBA alpha
  TsvTable subgroups;   // k subgroup main R Q, k = 1..108
  TsvTable notes;       // Name ... Density basis Notes; no rows: no "Notes" worksheet
  TsvTable firstNotes;  // Name Notes: the notes of the first compounds, which notes lacks
};

inline constexpr int kUnifacSubgroupCount = 108;

// Worksheets "Cmpd Data" (heading row, then one compound a row), "UNIFAC" (row 1
// "Subgroup" and the numbers 1..108, row 2 "Name" and the subgroup names, then one row
// per compound in the order of "Cmpd Data" with the count of subgroup k in column
// k + 1), "NRTL" (heading row, then one pair a row) and "Notes" (heading row, then
// Name and CompoundNote for each compound that has one, in the order of "Cmpd Data").
// Numbers are stored as numbers. Throws std::runtime_error when the sources disagree:
// an unknown compound, a subgroup outside 1..108, a subgroup given twice, a
// duplicated name.
Workbook BuildCompoundWorkbook(const CmpdsSources& sources);

// What a user is told about a compound, from its notes.tsv row and its AntTmin text:
// "solid below M °C" (from the density basis, or a part of Notes "solid at 20 degC
// (m.p. M degC)"), then each other part of Notes, "Antoine range starts above 20 degC"
// given with the range's start, "name chosen by hand" as the CRC name, the n-alkane
// naming left out, "degC" written "°C"; parts joined by "; ". "" when nothing is left.
std::string CompoundNote(const std::string& densityBasis, const std::string& notes, const std::string& crcName,
                         const std::string& antTmin);

}  // namespace morvath
