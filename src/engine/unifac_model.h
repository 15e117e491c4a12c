#pragma once
// UNIFAC activity coefficients from the compounds' subgroup make-up on the "UNIFAC"
// worksheet and the built-in 1991 parameter tables.
#include <string>
#include <vector>

#include "cell_table.h"
#include "cmpd_record.h"

namespace morvath {

class UnifacModel {
public:
  // Finds each compound's row (from row 3, last match wins), the present groups and
  // prepares everything UnifacGamma needs. Returns the empty text on success, else the
  // message to show; on failure the previous preparation is left as it was.
  std::string SetupUnifac(const CmpdList& Cmpds, int NumCmpds, const CellTable& UnifacSheet);

  // MolFrac[1..n]: exact zeros are replaced by 1e-100 in place. Allocates nothing.
  void UnifacGamma(CmpdArray& MolFrac, double Temp, CmpdArray& Gamma);

  int NumCmpds() const { return numCmpds_; }
  int NumGroups() const { return numGroups_; }
  // Subgroup number k of present group j (1..NumGroups()).
  int GroupSubgroup(int j) const;
  // UnifacMissing(j, i), 1-based over present groups; empty when the pair has a parameter.
  const std::string& UnifacMissing(int j, int i) const;

private:
  // Filled in by the implementation.
  int numCmpds_ = 0;
  int numGroups_ = 0;
  std::vector<std::string> missing_;
  std::vector<int> groupSubgroup_;
  friend struct UnifacModelAccess;
};

}  // namespace morvath
