#pragma once
// UNIFAC activity coefficients from the compounds' subgroup make-up on the "UNIFAC"
// worksheet and the built-in 1991 parameter tables.
#include <string>
#include <vector>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"

namespace morvath {

// Limits of the worksheet and of one mixture.
constexpr int kUnifacLastSubgroupColumn = 109;  // column k + 1 holds subgroup k
constexpr int kMaxUnifacGroups = 100;
constexpr int kMaxUnifacCount = 32767;  // counts are held as 16-bit integers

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

  // The prepared state, for the warnings and for checks. Out-of-range indices give 0.
  // GroupCount(0, j) is the subgroup number of group j; GroupCount(i, j) its count in
  // compound i.
  int GroupCount(int i, int j) const;
  double CmpdR(int i) const { return InCmpds(i) ? cmpdR_[i] : 0.0; }
  double CmpdQ(int i) const { return InCmpds(i) ? cmpdQ_[i] : 0.0; }
  double CmpdL(int i) const { return InCmpds(i) ? cmpdL_[i] : 0.0; }
  double PureGroupFrac(int i, int j) const;
  double PureGroupTheta(int i, int j) const;
  double GroupInteract(int i, int j) const;

private:
  bool InCmpds(int i) const { return i >= 1 && i <= numCmpds_; }
  bool InGroups(int j) const { return j >= 1 && j <= numGroups_; }
  // Every matrix has G + 1 columns: compound-by-group and group-by-group alike.
  size_t At(int row, int j) const { return static_cast<size_t>(row) * (numGroups_ + 1) + j; }

  std::string PrepareUnifac(const CmpdList& Cmpds);
  // ln Gamma_k for every present group at the group surface fractions theta[1..G],
  // using psi_; writes lnGamma[1..G].
  void ResidualGroupLnGamma(const double* theta, double* lnGamma);

  int numCmpds_ = 0;
  int numGroups_ = 0;
  std::vector<int> groupCount_;  // (n+1) x (G+1), row 0: subgroup numbers

  CmpdArray cmpdR_{};
  CmpdArray cmpdQ_{};
  CmpdArray cmpdL_{};
  std::vector<double> groupQ_;           // Q of each present group
  std::vector<double> pureGroupFrac_;    // (n+1) x (G+1)
  std::vector<double> pureGroupTheta_;   // (n+1) x (G+1)
  std::vector<double> groupInteract_;    // (G+1) x (G+1)
  std::vector<std::string> missing_;     // (G+1) x (G+1)

  // Working arrays of UnifacGamma, sized by PrepareUnifac so that it allocates nothing.
  std::vector<double> psi_;              // (G+1) x (G+1)
  std::vector<double> groupX_;
  std::vector<double> groupTheta_;
  std::vector<double> psiColumnSum_;
  std::vector<double> lnGroupGamma_;
  std::vector<double> lnPureGroupGamma_;
  CmpdArray lnGammaC_{};
};

// The calculators' warning lines for missing interaction parameters, in their order:
// for i = 1..NumGroups and j = 1..i, one line per non-empty UnifacMissing(j, i).
std::vector<std::string> UnifacWarningLines(const UnifacModel& model);

}  // namespace morvath
