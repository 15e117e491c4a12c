#pragma once
// NRTL activity coefficients from pair parameters on the "NRTL" worksheet: columns
// name A, name B, b(A,B) and b(B,A) in cal/mol, and the non-randomness alpha.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"
#include "engine/refusal.h"

namespace morvath {

// Compound-by-compound matrix, indices 0..kMaxCmpds; index 0 is unused.
template <typename T>
using CmpdMatrix = std::array<std::array<T, kMaxCmpds + 1>, kMaxCmpds + 1>;

class NrtlModel {
public:
  // Looks up every pair j < i on every sheet row (row 1 included), in both orders; the
  // last matching row wins. A pair without a row, or whose last row holds a parameter
  // that is not a number, counts as ideal. Refuses only a NumCmpds outside
  // 0..kMaxCmpds, and then prepares nothing.
  std::optional<Refusal> SetupNrtl(const CmpdList& Cmpds, int NumCmpds, const CellTable& NrtlSheet);

  // Fills Gamma[1..NumCmpds()] (every other element becomes 0). MolFrac is used as it
  // is, zeros included. Allocates nothing. Keeps the terms of the last temperature in
  // this object, so one object serves one thread at a time.
  void NrtlGamma(const CmpdArray& MolFrac, double Temp, CmpdArray& Gamma);

  // Puts parameters on pair (a, b), a != b, of the prepared compounds as a sheet row
  // "a, b, bAB, bBA, alpha" would: what a fit tries. The pair then counts as given.
  // Indices outside 1..NumCmpds(), or a == b, change nothing.
  void SetPair(int a, int b, double bAB, double bBA, double alpha);

  int NumCmpds() const { return numCmpds_; }
  double NrtlB(int i, int j) const { return b_[i][j]; }
  double NrtlAlpha(int i, int j) const { return alpha_[i][j]; }
  // For j < i: Name(j) + "/" + Name(i) when no sheet row names the pair, else "".
  const std::string& NrtlMissing(int i, int j) const { return missing_[i][j]; }
  // For j < i: Name(j) + "/" + Name(i) when the pair's last row holds a parameter that
  // is not a number, else "".
  const std::string& NrtlNonNumeric(int i, int j) const { return nonNumeric_[i][j]; }

private:
  int numCmpds_ = 0;
  CmpdMatrix<double> b_{};
  CmpdMatrix<double> alpha_{};
  CmpdMatrix<std::string> missing_{};
  CmpdMatrix<std::string> nonNumeric_{};
  // tau, G and tau G for the last temperature (compared by bits), until the next set-up.
  void PrepareTemperature(double Temp);
  bool tempValid_ = false;
  std::uint64_t tempBits_ = 0;
  CmpdMatrix<double> tau_{};
  CmpdMatrix<double> g_{};
  CmpdMatrix<double> tauG_{};
  // Working values of NrtlGamma, kept here so that a call allocates nothing.
  CmpdArray sumG_{};
  CmpdArray sumTauG_{};
  CmpdArray sumTerms_{};
  CmpdArray ratio_{};
};

// The warning lines of the prepared pairs, pair by pair (1/2, 1/3, 2/3, ...):
// "Missing " + entry + " NRTL Binary Interaction Parameter" for a pair without a row,
// "Non-numeric NRTL Binary Interaction Parameter for " + entry for a pair whose row
// cannot be read.
std::vector<std::string> NrtlWarningLines(const NrtlModel& model);

}  // namespace morvath
