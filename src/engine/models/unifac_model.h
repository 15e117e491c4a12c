#pragma once
// UNIFAC activity coefficients from the compounds' subgroup make-up on the "UNIFAC"
// worksheet and the built-in 1991 parameter tables.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"
#include "engine/refusal.h"

namespace morvath {

// Limits of the worksheet and of one mixture.
constexpr int kUnifacLastSubgroupColumn = 109;  // column k + 1 holds subgroup k
constexpr int kMaxUnifacGroups = 100;
constexpr int kMaxUnifacCount = 32767;  // counts are held as 16-bit integers

class UnifacModel {
public:
  // Finds each compound's row (from row 3, last match wins), the present groups and
  // prepares everything UnifacGamma needs. On a refusal the previous preparation is
  // left as it was.
  std::optional<Refusal> SetupUnifac(const CmpdList& Cmpds, int NumCmpds, const CellTable& UnifacSheet);

  // MolFrac[1..n]: exact zeros are replaced by kZeroGuard in place. Allocates nothing.
  // Keeps what depends only on the last temperature or only on the last composition in
  // this object, so one object serves one thread at a time.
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

  std::optional<Refusal> PrepareUnifac(const CmpdList& Cmpds);
  // Psi per pair of the mixture's main groups and each compound's pure residual terms
  // at T, kept until T changes or the model is set up again.
  void PrepareTemperature(double T);
  // Compound i's pure residual terms from the Psi values held now.
  void PureTerms(int i);
  // ln gamma C of every compound and the group surface fractions of the mixture.
  void CompositionTerms(const CmpdArray& x);
  // ln gamma C of every compound into lnGammaC_.
  void CombinatorialLnGamma(const CmpdArray& x);
  // groupX_ from the group sums it holds and their total; groupTheta_ from groupX_.
  void GroupSurfaceFractions(double sumNuX);
  // ln Gamma_k of every present group in the mixture, from Psi per main-group pair.
  void MixtureGroupLnGamma();
  // The full evaluation over every group pair: temperatures whose Psi values are out of
  // the range in which the shortcuts are exact, and mixtures whose terms are not finite.
  void ReferenceGamma(const CmpdArray& x, double T, CmpdArray& Gamma);
  // ln Gamma_k for every present group at the group surface fractions theta[1..G],
  // using psi_; writes lnGamma[1..G].
  void ResidualGroupLnGamma(const double* theta, double* lnGamma);

  int numCmpds_ = 0;
  int numGroups_ = 0;
  std::vector<int> groupCount_;  // (n+1) x (G+1), row 0: subgroup numbers

  CmpdArray cmpdR_{};
  CmpdArray cmpdQ_{};
  CmpdArray cmpdL_{};
  std::vector<double> groupQ_;          // Q of each present group
  std::vector<double> pureGroupFrac_;   // (n+1) x (G+1)
  std::vector<double> pureGroupTheta_;  // (n+1) x (G+1)
  std::vector<double> groupInteract_;   // (G+1) x (G+1)
  std::vector<std::string> missing_;    // (G+1) x (G+1)

  // Psi(k, m) depends only on the main groups of k and m: M distinct main groups, each
  // present group j mapped to its index groupMain_[j] in 0..M-1.
  int numMain_ = 0;
  std::vector<int> groupMain_;
  std::vector<double> mainInteract_;  // M x M, a(main a, main b) at [a * M + b]
  // Compound i's own groups (count != 0) run from ownBegin_[i] to ownBegin_[i + 1], the
  // distinct main groups among them (slots) and its groups with a surface fraction != 0
  // likewise; the compounds holding present group k from holderBegin_[k].
  struct OwnGroup {
    int group;
    int slot;
    double count;
    double q;
  };
  struct SurfaceGroup {
    int main;
    int slot;
    double theta;
  };
  struct Holder {
    int cmpd;
    double count;
  };
  std::array<int, kMaxCmpds + 2> ownBegin_{};
  std::vector<OwnGroup> ownGroups_;
  std::array<int, kMaxCmpds + 2> slotBegin_{};
  std::vector<int> slotMain_;
  std::array<int, kMaxCmpds + 2> surfaceBegin_{};
  std::vector<SurfaceGroup> surfaceGroups_;
  std::vector<int> holderBegin_;
  std::vector<Holder> holders_;
  bool pureThetaInRange_ = false;
  std::array<bool, kMaxCmpds + 2> pureFixed_{};  // pure terms independent of T

  // Kept for the last temperature; bits, so that +0 and -0 or NaN never mix.
  bool tempValid_ = false;
  std::uint64_t tempBits_ = 0;
  bool tempShortcut_ = false;            // Psi in range: the shortcuts are exact
  int paddedMain_ = 0;                   // P: M rounded up to whole blocks
  std::vector<double> psiMain_;          // M x P, Psi(a, b) at [a * P + b]
  std::vector<double> psiMainByColumn_;  // M x P, Psi(a, b) at [b * P + a]
  struct PsiPair {
    double interact;  // a(main a, main b), not zero
    int byRow;        // a * P + b
    int byColumn;     // b * P + a
  };
  std::vector<PsiPair> psiPairs_;
  std::vector<double> lnPureOwn_;  // ln Gamma_k(i), parallel to ownGroups_
  std::vector<double> slotColumnSum_;
  std::vector<double> slotTerm_;

  // Kept for the last mole fractions (bits): lnGammaC_, groupX_ and groupTheta_.
  bool compositionValid_ = false;
  std::array<std::uint64_t, kMaxCmpds + 1> compositionBits_{};

  // Working arrays of UnifacGamma, sized by PrepareUnifac so that it allocates nothing.
  std::vector<double> mainColumnSum_;  // P
  std::vector<double> mainLog_;        // M
  std::vector<double> mainSum_;        // P
  std::vector<double> psi_;            // (G+1) x (G+1), reference evaluation only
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
