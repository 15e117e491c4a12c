#pragma once
// The texts of every azeotrope of a mixture: one line per pure compound and azeotrope
// for the list, and a table of them.
#include <string>
#include <vector>

#include "engine/equilibrium/azeotrope_set.h"
#include "engine/mixture_state.h"

namespace morvath {

struct AzeotropeListing {
  std::string caption;    // "Azeotropes (MODEL)"
  std::string condition;  // "System Pressure = P mm Hg"
  // The warnings, the pure compounds, the azeotropes, then failures or "OK".
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> table;  // a heading row, then the pure compounds and the azeotropes
  bool complete = true;                         // nothing failed
};

// "Azeotrope at 57.67 C of Acetone 0.3145, Chloroform 0.2347, Methanol 0.4508 (mol):
// saddle, homogeneous"; a pure compound "Acetone boils at 56.08 C: saddle".
std::string SingularPointLine(const MixtureState& s, const SingularPoint& p);

// The compounds of a point, "Acetone/Chloroform/Methanol".
std::string CompoundsOf(const MixtureState& s, const SingularPoint& p);

// "homogeneous" or "heterogeneous".
const char* LiquidText(const SingularPoint& p);

AzeotropeListing ListAzeotropes(const MixtureState& s, double pressure, const AzeotropeSet& set);

}  // namespace morvath
