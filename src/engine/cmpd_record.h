#pragma once
#include <array>
#include <string>

namespace morvath {

constexpr int kMaxCmpds = 6;

// Per-compound arrays use indices 1..NumCmpds; index 0 is unused. A fixed size keeps
// the hot paths free of allocation.
using CmpdArray = std::array<double, kMaxCmpds + 1>;

struct CmpdRecord {
  std::string Name;
  double MolWt = 0;
  double Density = 0;
  double AntA = 0;
  double AntB = 0;
  double AntC = 0;
  double AntTmin = 0;
  double AntTmax = 0;
};

// The selected compounds, Cmpds[1..NumCmpds].
using CmpdList = std::array<CmpdRecord, kMaxCmpds + 1>;

}  // namespace morvath
