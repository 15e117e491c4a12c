#include "engine/models/unifac_model.h"

#include <bit>
#include <cmath>

#include "engine/models/unifac_tables.h"
#include "engine/units.h"

namespace morvath {

namespace {

constexpr int kFirstCompoundRow = 3;

// Within these bounds every term the shortcuts leave out is an exact zero, and every
// skipped product is finite: the smallest surface fraction times the smallest Psi is far
// from underflow, and no sum or quotient can overflow.
constexpr double kPsiLow = 1e-50;
constexpr double kPsiHigh = 1e50;
constexpr double kPureThetaLow = 1e-30;

// The mixture's sums over main groups run in blocks of this many, held in registers; the
// Psi rows are padded to a whole number of blocks.
constexpr int kMainBlock = 4;

std::string Definition(const std::string& name) { return "UNIFAC definition for " + name; }

Refusal Refused(std::string message) { return {std::move(message)}; }

// Counts are held as whole numbers. Halves go to the even neighbour, the rule of the
// usual conversion of a spreadsheet value to an integer, so 2.5 is 2 and 3.5 is 4.
double RoundHalfEven(double v) {
  double whole = std::floor(v);
  const double rest = v - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return whole;
}

// A compound's row must hold only numeric counts, whole numbers from 0 within the
// 16-bit range, none past the last subgroup column, and at least one group.
std::optional<Refusal> CheckCountRow(const CellTable& sheet, int row, const std::string& name) {
  bool anyGroup = false;
  for (int c = 2; c <= sheet.cols(); ++c) {
    const std::optional<double> v = CellAsDouble(sheet(row, c));
    if (!v) return Refused(Definition(name) + " has a count that is not a number in column " + std::to_string(c));
    if (*v == 0) continue;
    if (c > kUnifacLastSubgroupColumn)
      return Refused(Definition(name) + " has a count in column " + std::to_string(c) +
                     ", beyond the last subgroup column " + std::to_string(kUnifacLastSubgroupColumn));
    const double whole = RoundHalfEven(*v);
    if (!(whole >= 0 && whole <= kMaxUnifacCount))
      return Refused(Definition(name) + " has a count outside 0 to " + std::to_string(kMaxUnifacCount) + " in column " +
                     std::to_string(c));
    if (whole != 0) anyGroup = true;
  }
  if (!anyGroup) return Refused(Definition(name) + " has no groups");
  return std::nullopt;
}

}  // namespace

std::optional<Refusal> UnifacModel::SetupUnifac(const CmpdList& Cmpds, int NumCmpds, const CellTable& UnifacSheet) {
  if (NumCmpds < 0 || NumCmpds > kMaxCmpds)
    return Refused("UNIFAC takes at most " + std::to_string(kMaxCmpds) + " compounds");
  const int n = NumCmpds;

  std::array<int, kMaxCmpds + 1> row{};
  for (int r = kFirstCompoundRow; r <= UnifacSheet.rows(); ++r)
    for (int i = 1; i <= n; ++i)
      if (CellEqualsName(UnifacSheet(r, 1), Cmpds[i].Name)) row[i] = r;

  for (int i = 1; i <= n; ++i)
    if (row[i] == 0) return Refused(Definition(Cmpds[i].Name) + " not found");
  for (int i = 1; i <= n; ++i) {
    if (std::optional<Refusal> refusal = CheckCountRow(UnifacSheet, row[i], Cmpds[i].Name)) return refusal;
  }

  // Present groups: every subgroup column whose counts over the selected compounds do
  // not add up to 0, in column order.
  std::vector<int> presentColumns;
  for (int c = 2; c <= UnifacSheet.cols(); ++c) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += *CellAsDouble(UnifacSheet(row[i], c));
    if (sum != 0) presentColumns.push_back(c);
  }
  if (static_cast<int>(presentColumns.size()) > kMaxUnifacGroups) {
    const int c = presentColumns[kMaxUnifacGroups];
    int culprit = 1;
    while (culprit < n && *CellAsDouble(UnifacSheet(row[culprit], c)) == 0) ++culprit;
    return Refused(Definition(Cmpds[culprit].Name) + " brings the mixture to more than " +
                   std::to_string(kMaxUnifacGroups) + " subgroups");
  }

  // Built aside and swapped in only on success, so a refusal keeps the last good set-up.
  UnifacModel next;
  next.numCmpds_ = n;
  next.numGroups_ = static_cast<int>(presentColumns.size());
  next.groupCount_.assign(static_cast<size_t>(n + 1) * (next.numGroups_ + 1), 0);
  for (int j = 1; j <= next.numGroups_; ++j) {
    const int c = presentColumns[j - 1];
    next.groupCount_[next.At(0, j)] = c - 1;
    for (int i = 1; i <= n; ++i)
      next.groupCount_[next.At(i, j)] = static_cast<int>(RoundHalfEven(*CellAsDouble(UnifacSheet(row[i], c))));
  }

  LoadUnifacTables();
  if (std::optional<Refusal> refusal = next.PrepareUnifac(Cmpds)) return refusal;
  *this = std::move(next);
  return std::nullopt;
}

std::optional<Refusal> UnifacModel::PrepareUnifac(const CmpdList& Cmpds) {
  const int n = numCmpds_;
  const int G = numGroups_;

  std::vector<double> groupR(G + 1, 0.0);
  std::vector<int> mainGroup(G + 1, 0);
  groupQ_.assign(G + 1, 0.0);
  for (int j = 1; j <= G; ++j) {
    const UnifacSubgroup& sg = UnifacSubgroups[groupCount_[At(0, j)]];
    groupR[j] = sg.R;
    groupQ_[j] = sg.Q;
    mainGroup[j] = sg.MainGroup;
  }

  for (int i = 1; i <= n; ++i) {
    double r = 0, q = 0;
    for (int j = 1; j <= G; ++j) {
      const double nu = groupCount_[At(i, j)];
      r += nu * groupR[j];
      q += nu * groupQ_[j];
    }
    // Only a molecule made of surface-less groups gets here; its surface fractions
    // would be 0/0.
    if (q == 0) return Refused(Definition(Cmpds[i].Name) + " has no group surface area (Q = 0)");
    cmpdR_[i] = r;
    cmpdQ_[i] = q;
    cmpdL_[i] = 5.0 * (r - q) - (r - 1.0);
  }

  pureGroupFrac_.assign(static_cast<size_t>(n + 1) * (G + 1), 0.0);
  for (int i = 1; i <= n; ++i) {
    double s = 0;
    for (int j = 1; j <= G; ++j) s += groupCount_[At(i, j)];
    for (int j = 1; j <= G; ++j) pureGroupFrac_[At(i, j)] = groupCount_[At(i, j)] / s;
  }

  pureGroupTheta_.assign(static_cast<size_t>(n + 1) * (G + 1), 0.0);
  for (int i = 1; i <= n; ++i) {
    double t = 0;
    for (int j = 1; j <= G; ++j) t += groupQ_[j] * pureGroupFrac_[At(i, j)];
    for (int j = 1; j <= G; ++j) pureGroupTheta_[At(i, j)] = groupQ_[j] * pureGroupFrac_[At(i, j)] / t;
  }

  const size_t square = static_cast<size_t>(G + 1) * (G + 1);
  groupInteract_.assign(square, 0.0);
  missing_.assign(square, std::string());
  for (int i = 1; i <= G; ++i) {
    const UnifacInteractionRow& rowM = UnifacInteractions[mainGroup[i]];
    for (int j = 1; j <= G; ++j) {
      const std::optional<double>& a = rowM.Cells[mainGroup[j]];
      if (a) {
        groupInteract_[At(i, j)] = *a;
      } else {
        missing_[At(j, i)] = std::string(rowM.Name);
        groupInteract_[At(i, j)] = 0.0;
      }
    }
  }

  // The distinct main groups, in the order of their first present group.
  std::vector<int> mains;
  groupMain_.assign(G + 1, 0);
  for (int j = 1; j <= G; ++j) {
    int a = 0;
    while (a < static_cast<int>(mains.size()) && mains[a] != mainGroup[j]) ++a;
    if (a == static_cast<int>(mains.size())) mains.push_back(mainGroup[j]);
    groupMain_[j] = a;
  }
  numMain_ = static_cast<int>(mains.size());
  const int M = numMain_;
  mainInteract_.assign(static_cast<size_t>(M) * M, 0.0);
  for (int j = 1; j <= G; ++j)
    for (int k = 1; k <= G; ++k) mainInteract_[groupMain_[j] * M + groupMain_[k]] = groupInteract_[At(j, k)];

  // Per compound: its own groups, the distinct main groups among them (slots) and the
  // groups with a surface fraction; per present group: the compounds that hold it.
  ownGroups_.clear();
  slotMain_.clear();
  surfaceGroups_.clear();
  pureThetaInRange_ = true;
  for (int i = 1; i <= n; ++i) {
    ownBegin_[i] = static_cast<int>(ownGroups_.size());
    slotBegin_[i] = static_cast<int>(slotMain_.size());
    surfaceBegin_[i] = static_cast<int>(surfaceGroups_.size());
    const auto slotOf = [&](int mainIndex) {
      int slot = slotBegin_[i];
      while (slot < static_cast<int>(slotMain_.size()) && slotMain_[slot] != mainIndex) ++slot;
      if (slot == static_cast<int>(slotMain_.size())) slotMain_.push_back(mainIndex);
      return slot;
    };
    for (int j = 1; j <= G; ++j) {
      if (groupCount_[At(i, j)] == 0) continue;
      const int slot = slotOf(groupMain_[j]);
      ownGroups_.push_back({j, slot, static_cast<double>(groupCount_[At(i, j)]), groupQ_[j]});
      const double theta = pureGroupTheta_[At(i, j)];
      if (theta != 0.0) {
        surfaceGroups_.push_back({groupMain_[j], slot, theta});
        if (!(theta >= kPureThetaLow)) pureThetaInRange_ = false;
      }
    }
  }
  ownBegin_[n + 1] = static_cast<int>(ownGroups_.size());
  slotBegin_[n + 1] = static_cast<int>(slotMain_.size());
  surfaceBegin_[n + 1] = static_cast<int>(surfaceGroups_.size());
  holders_.clear();
  holderBegin_.assign(G + 2, 0);
  for (int k = 1; k <= G; ++k) {
    holderBegin_[k] = static_cast<int>(holders_.size());
    for (int i = 1; i <= n; ++i)
      if (groupCount_[At(i, k)] != 0) holders_.push_back({i, static_cast<double>(groupCount_[At(i, k)])});
  }
  holderBegin_[G + 1] = static_cast<int>(holders_.size());

  tempValid_ = false;
  tempShortcut_ = false;
  compositionValid_ = false;
  paddedMain_ = (M + kMainBlock - 1) / kMainBlock * kMainBlock;
  // Pairs without interaction keep Psi = 1 from here on; only the others change with T.
  psiMain_.assign(static_cast<size_t>(M) * paddedMain_, 1.0);
  psiMainByColumn_.assign(static_cast<size_t>(M) * paddedMain_, 1.0);
  psiPairs_.clear();
  for (int a = 0; a < M; ++a)
    for (int b = 0; b < M; ++b)
      if (mainInteract_[a * M + b] != 0.0)
        psiPairs_.push_back({mainInteract_[a * M + b], a * paddedMain_ + b, b * paddedMain_ + a});
  lnPureOwn_.assign(ownGroups_.size(), 0.0);
  slotColumnSum_.assign(slotMain_.size(), 0.0);
  slotTerm_.assign(slotMain_.size(), 0.0);
  // A compound of one main group meets only Psi(a, a) = 1 (a(a, a) = 0): its pure terms
  // are those of any temperature, formed here with every Psi still 1.
  for (int i = 1; i <= n; ++i) {
    const bool oneMain = slotBegin_[i + 1] - slotBegin_[i] == 1;
    const int a = oneMain ? slotMain_[slotBegin_[i]] : 0;
    pureFixed_[i] = oneMain && mainInteract_[a * M + a] == 0.0;
    if (pureFixed_[i]) PureTerms(i);
  }
  mainColumnSum_.assign(paddedMain_, 0.0);
  mainLog_.assign(M, 0.0);
  mainSum_.assign(paddedMain_, 0.0);

  psi_.assign(square, 0.0);
  groupX_.assign(G + 1, 0.0);
  groupTheta_.assign(G + 1, 0.0);
  psiColumnSum_.assign(G + 1, 0.0);
  lnGroupGamma_.assign(G + 1, 0.0);
  lnPureGroupGamma_.assign(G + 1, 0.0);
  lnGammaC_.fill(0.0);
  return std::nullopt;
}

void UnifacModel::ResidualGroupLnGamma(const double* theta, double* lnGamma) {
  const int G = numGroups_;
  // psiColumnSum_[m] = sum_p theta_p psi(p, m); for m = k it is also the sum inside
  // the logarithm, accumulated in the same order.
  for (int m = 1; m <= G; ++m) {
    double s = 0;
    for (int p = 1; p <= G; ++p) s += theta[p] * psi_[At(p, m)];
    psiColumnSum_[m] = s;
  }
  for (int k = 1; k <= G; ++k) {
    double s = 0;
    for (int m = 1; m <= G; ++m) s += theta[m] * psi_[At(k, m)] / psiColumnSum_[m];
    lnGamma[k] = groupQ_[k] * ((1.0 - std::log(psiColumnSum_[k])) - s);
  }
}

// Psi(m, k) = exp(-a(m, k) / T) is the same for every pair of present groups of the same
// two main groups, and exactly 1 where a = 0 (T finite and non-zero). The pure
// compounds' residual terms depend on T alone: each runs over the compound's own groups,
// the other groups adding exact zeros to every sum (Psi in range, see kPsiLow).
void UnifacModel::PrepareTemperature(double T) {
  tempValid_ = true;
  tempBits_ = std::bit_cast<std::uint64_t>(T);
  tempShortcut_ = pureThetaInRange_ && std::isfinite(T) && T != 0.0;
  if (!tempShortcut_) return;
  bool inRange = true;
  for (const PsiPair& pair : psiPairs_) {
    const double psi = std::exp(-pair.interact / T);
    inRange = inRange && psi >= kPsiLow && psi <= kPsiHigh;
    psiMain_[pair.byRow] = psi;
    psiMainByColumn_[pair.byColumn] = psi;
  }
  tempShortcut_ = inRange;
  if (!tempShortcut_) return;

  for (int i = 1; i <= numCmpds_; ++i)
    if (!pureFixed_[i]) PureTerms(i);
}

// Within one compound the column sum and the sum of group k depend on k only through
// its main group: one slot per distinct main group of the compound's own groups.
void UnifacModel::PureTerms(int i) {
  const int P = paddedMain_;
  const SurfaceGroup* surface = surfaceGroups_.data() + surfaceBegin_[i];
  const int numSurface = surfaceBegin_[i + 1] - surfaceBegin_[i];
  for (int slot = slotBegin_[i]; slot < slotBegin_[i + 1]; ++slot) {
    const double* column = &psiMainByColumn_[slotMain_[slot] * P];
    double s = 0;
    for (int q = 0; q < numSurface; ++q) s += surface[q].theta * column[surface[q].main];
    slotColumnSum_[slot] = s;
  }
  for (int slot = slotBegin_[i]; slot < slotBegin_[i + 1]; ++slot) {
    const double* row = &psiMain_[slotMain_[slot] * P];
    double s = 0;
    for (int q = 0; q < numSurface; ++q) s += surface[q].theta * row[surface[q].main] / slotColumnSum_[surface[q].slot];
    slotTerm_[slot] = (1.0 - std::log(slotColumnSum_[slot])) - s;
  }
  for (int o = ownBegin_[i]; o < ownBegin_[i + 1]; ++o) lnPureOwn_[o] = ownGroups_[o].q * slotTerm_[ownGroups_[o].slot];
}

// The sums of ResidualGroupLnGamma, formed once per main group: the column sum of m and
// the sum of k depend on m and k only through their main groups.
__attribute__((target_clones("avx2", "default"))) void UnifacModel::MixtureGroupLnGamma() {
  const int G = numGroups_;
  const int M = numMain_;
  const int P = paddedMain_;
  double* columnSum = mainColumnSum_.data();
  double* sum = mainSum_.data();
  for (int b0 = 0; b0 < M; b0 += kMainBlock) {
    double acc[kMainBlock] = {};
    for (int p = 1; p <= G; ++p) {
      const double theta = groupTheta_[p];
      const double* row = &psiMain_[groupMain_[p] * P + b0];
      for (int j = 0; j < kMainBlock; ++j) acc[j] += theta * row[j];
    }
    for (int j = 0; j < kMainBlock; ++j) columnSum[b0 + j] = acc[j];
  }
  for (int a0 = 0; a0 < M; a0 += kMainBlock) {
    double acc[kMainBlock] = {};
    for (int m = 1; m <= G; ++m) {
      const double theta = groupTheta_[m];
      const int c = groupMain_[m];
      const double columnSumM = columnSum[c];
      const double* column = &psiMainByColumn_[c * P + a0];
      for (int j = 0; j < kMainBlock; ++j) acc[j] += theta * column[j] / columnSumM;
    }
    for (int j = 0; j < kMainBlock; ++j) sum[a0 + j] = acc[j];
  }
  for (int a = 0; a < M; ++a) mainLog_[a] = std::log(columnSum[a]);
  for (int k = 1; k <= G; ++k) {
    const int a = groupMain_[k];
    lnGroupGamma_[k] = groupQ_[k] * ((1.0 - mainLog_[a]) - sum[a]);
  }
}

void UnifacModel::CombinatorialLnGamma(const CmpdArray& x) {
  const int n = numCmpds_;
  double sumXQ = 0, sumXR = 0, sumXL = 0;
  for (int k = 1; k <= n; ++k) sumXQ += x[k] * cmpdQ_[k];
  for (int k = 1; k <= n; ++k) sumXR += x[k] * cmpdR_[k];
  for (int k = 1; k <= n; ++k) sumXL += x[k] * cmpdL_[k];
  for (int i = 1; i <= n; ++i) {
    const double theta = x[i] * cmpdQ_[i] / sumXQ;
    const double phi = x[i] * cmpdR_[i] / sumXR;
    lnGammaC_[i] = std::log(phi / x[i]) + 5.0 * cmpdQ_[i] * std::log(theta / phi) + cmpdL_[i] - (phi / x[i]) * sumXL;
  }
}

void UnifacModel::GroupSurfaceFractions(double sumNuX) {
  const int G = numGroups_;
  for (int k = 1; k <= G; ++k) groupX_[k] = groupX_[k] / sumNuX;

  double sumQX = 0;
  for (int m = 1; m <= G; ++m) sumQX += groupQ_[m] * groupX_[m];
  for (int k = 1; k <= G; ++k) groupTheta_[k] = groupQ_[k] * groupX_[k] / sumQX;
}

// The combinatorial part and the group surface fractions of the mixture. Compounds
// without group k add count 0 times a finite fraction to its sum, an exact zero.
void UnifacModel::CompositionTerms(const CmpdArray& x) {
  const int G = numGroups_;
  CombinatorialLnGamma(x);

  // Group fractions of the mixture: the denominator is the sum of the numerators.
  double sumNuX = 0;
  for (int k = 1; k <= G; ++k) {
    double s = 0;
    for (int h = holderBegin_[k]; h < holderBegin_[k + 1]; ++h) s += holders_[h].count * x[holders_[h].cmpd];
    groupX_[k] = s;
    sumNuX += s;
  }
  GroupSurfaceFractions(sumNuX);
}

// UNIFAC (Fredenslund, Jones & Prausnitz, AIChE J. 21, 1086, 1975), parameters of the
// fifth revision (Hansen et al., Ind. Eng. Chem. Res. 30, 2352, 1991); z = 10:
//   ln g_i = ln(phi_i/x_i) + 5 q_i ln(theta_i/phi_i) + l_i - (phi_i/x_i) sum_j x_j l_j
//          + sum_k nu_ki (ln G_k - ln G_k(i)),  psi_mn = exp(-a_mn / T),
//   ln G_k = Q_k (1 - ln sum_m theta_m psi_mk - sum_m theta_m psi_km / sum_n theta_n psi_nm).
void UnifacModel::UnifacGamma(CmpdArray& MolFrac, double Temp, CmpdArray& Gamma) {
  const int n = numCmpds_;
  const int G = numGroups_;
  const double T = Temp;

  bool finite = true;
  for (int i = 1; i <= n; ++i) {
    if (MolFrac[i] == 0.0) MolFrac[i] = kZeroGuard;
    finite = finite && std::isfinite(MolFrac[i]);
  }
  const CmpdArray& x = MolFrac;

  if (!tempValid_ || tempBits_ != std::bit_cast<std::uint64_t>(T)) PrepareTemperature(T);
  if (!tempShortcut_ || !finite) {
    ReferenceGamma(x, T, Gamma);
    return;
  }

  // The terms of the composition alone are kept for the last composition: the solver
  // holds the liquid fixed while the temperature moves.
  bool sameX = compositionValid_;
  for (int i = 1; i <= n; ++i) sameX = sameX && std::bit_cast<std::uint64_t>(x[i]) == compositionBits_[i];
  if (!sameX) {
    CompositionTerms(x);
    for (int i = 1; i <= n; ++i) compositionBits_[i] = std::bit_cast<std::uint64_t>(x[i]);
    compositionValid_ = true;
  }

  MixtureGroupLnGamma();

  // A group a compound lacks adds count 0 times a difference: an exact zero only while
  // that difference is finite.
  double check = 0;
  for (int k = 1; k <= G; ++k) check += lnGroupGamma_[k];
  if (!std::isfinite(check)) {
    ReferenceGamma(x, T, Gamma);
    return;
  }

  for (int i = 1; i <= n; ++i) {
    double lnGammaR = 0;
    for (int o = ownBegin_[i]; o < ownBegin_[i + 1]; ++o)
      lnGammaR += ownGroups_[o].count * (lnGroupGamma_[ownGroups_[o].group] - lnPureOwn_[o]);
    Gamma[i] = std::exp(lnGammaC_[i] + lnGammaR);
  }
}

void UnifacModel::ReferenceGamma(const CmpdArray& x, double T, CmpdArray& Gamma) {
  const int n = numCmpds_;
  const int G = numGroups_;
  compositionValid_ = false;
  CombinatorialLnGamma(x);

  for (int m = 1; m <= G; ++m)
    for (int k = 1; k <= G; ++k) psi_[At(m, k)] = std::exp(-groupInteract_[At(m, k)] / T);

  double sumNuX = 0;
  for (int k = 1; k <= G; ++k) {
    double s = 0;
    for (int i = 1; i <= n; ++i) s += groupCount_[At(i, k)] * x[i];
    groupX_[k] = s;
    sumNuX += s;
  }
  GroupSurfaceFractions(sumNuX);

  ResidualGroupLnGamma(groupTheta_.data(), lnGroupGamma_.data());

  for (int i = 1; i <= n; ++i) {
    ResidualGroupLnGamma(&pureGroupTheta_[At(i, 0)], lnPureGroupGamma_.data());
    double lnGammaR = 0;
    for (int k = 1; k <= G; ++k) lnGammaR += groupCount_[At(i, k)] * (lnGroupGamma_[k] - lnPureGroupGamma_[k]);
    Gamma[i] = std::exp(lnGammaC_[i] + lnGammaR);
  }
}

int UnifacModel::GroupSubgroup(int j) const { return InGroups(j) ? groupCount_[At(0, j)] : 0; }

int UnifacModel::GroupCount(int i, int j) const {
  return (i >= 0 && i <= numCmpds_ && InGroups(j)) ? groupCount_[At(i, j)] : 0;
}

double UnifacModel::PureGroupFrac(int i, int j) const {
  return InCmpds(i) && InGroups(j) ? pureGroupFrac_[At(i, j)] : 0.0;
}

double UnifacModel::PureGroupTheta(int i, int j) const {
  return InCmpds(i) && InGroups(j) ? pureGroupTheta_[At(i, j)] : 0.0;
}

double UnifacModel::GroupInteract(int i, int j) const {
  return InGroups(i) && InGroups(j) ? groupInteract_[At(i, j)] : 0.0;
}

const std::string& UnifacModel::UnifacMissing(int j, int i) const {
  static const std::string kNone;
  return InGroups(i) && InGroups(j) ? missing_[At(j, i)] : kNone;
}

std::vector<std::string> UnifacWarningLines(const UnifacModel& model) {
  std::vector<std::string> lines;
  for (int i = 1; i <= model.NumGroups(); ++i)
    for (int j = 1; j <= i; ++j)
      if (!model.UnifacMissing(j, i).empty())
        lines.push_back("Missing " + model.UnifacMissing(j, i) + ", " + model.UnifacMissing(i, j) +
                        " Unifac Interaction Parameter");
  return lines;
}

}  // namespace morvath
