#pragma once
// The project's compound source tables (data/compounds/*.tsv) read into the engine's
// types, for tests and benchmarks. Throws std::runtime_error on a missing file or name.
#include <initializer_list>
#include <string>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"
#include "engine/mixture_state.h"

namespace morvath::testdata {

CmpdRecord LoadCmpd(const std::string& name);
// Cmpds[1..names.size()] filled from the "Cmpd Data" table.
CmpdList LoadCmpds(std::initializer_list<std::string> names);
// The "UNIFAC" worksheet as the workbook holds it: two heading rows, then one row per
// compound with the count of subgroup k in column k + 1.
CellTable LoadUnifacSheet();
// The "NRTL" worksheet: a heading row, then A, B, b(A,B), b(B,A), alpha.
CellTable LoadNrtlSheet();

// A state with the named compounds, their mixture arrays zeroed and the given model.
MixtureState MakeState(std::initializer_list<std::string> names, const std::string& thermoModel);

}  // namespace morvath::testdata
