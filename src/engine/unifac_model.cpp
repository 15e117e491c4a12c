#include "engine/unifac_model.h"

#include <cmath>

#include "engine/unifac_tables.h"

namespace morvath {

namespace {

constexpr int kFirstCompoundRow = 3;
constexpr double kZeroMolFrac = 1e-100;

std::string Definition(const std::string& name) { return "UNIFAC definition for " + name; }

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
std::string CheckCountRow(const CellTable& sheet, int row, const std::string& name) {
  bool anyGroup = false;
  for (int c = 2; c <= sheet.cols(); ++c) {
    const std::optional<double> v = CellAsDouble(sheet(row, c));
    if (!v) return Definition(name) + " has a count that is not a number in column " + std::to_string(c);
    if (*v == 0) continue;
    if (c > kUnifacLastSubgroupColumn)
      return Definition(name) + " has a count in column " + std::to_string(c) + ", beyond the last subgroup column " +
             std::to_string(kUnifacLastSubgroupColumn);
    const double whole = RoundHalfEven(*v);
    if (!(whole >= 0 && whole <= kMaxUnifacCount))
      return Definition(name) + " has a count outside 0 to " + std::to_string(kMaxUnifacCount) + " in column " +
             std::to_string(c);
    if (whole != 0) anyGroup = true;
  }
  if (!anyGroup) return Definition(name) + " has no groups";
  return {};
}

}  // namespace

std::string UnifacModel::SetupUnifac(const CmpdList& Cmpds, int NumCmpds, const CellTable& UnifacSheet) {
  if (NumCmpds < 0 || NumCmpds > kMaxCmpds)
    return "UNIFAC takes at most " + std::to_string(kMaxCmpds) + " compounds";
  const int n = NumCmpds;

  std::array<int, kMaxCmpds + 1> row{};
  for (int r = kFirstCompoundRow; r <= UnifacSheet.rows(); ++r)
    for (int i = 1; i <= n; ++i)
      if (CellEqualsName(UnifacSheet(r, 1), Cmpds[i].Name)) row[i] = r;

  for (int i = 1; i <= n; ++i)
    if (row[i] == 0) return Definition(Cmpds[i].Name) + " not found";
  for (int i = 1; i <= n; ++i) {
    std::string refusal = CheckCountRow(UnifacSheet, row[i], Cmpds[i].Name);
    if (!refusal.empty()) return refusal;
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
    return Definition(Cmpds[culprit].Name) + " brings the mixture to more than " + std::to_string(kMaxUnifacGroups) +
           " subgroups";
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
  std::string refusal = next.PrepareUnifac(Cmpds);
  if (!refusal.empty()) return refusal;
  *this = std::move(next);
  return {};
}

std::string UnifacModel::PrepareUnifac(const CmpdList& Cmpds) {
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
    if (q == 0) return Definition(Cmpds[i].Name) + " has no group surface area (Q = 0)";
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

  psi_.assign(square, 0.0);
  groupX_.assign(G + 1, 0.0);
  groupTheta_.assign(G + 1, 0.0);
  psiColumnSum_.assign(G + 1, 0.0);
  lnGroupGamma_.assign(G + 1, 0.0);
  lnPureGroupGamma_.assign(G + 1, 0.0);
  lnGammaC_.fill(0.0);
  return {};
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

void UnifacModel::UnifacGamma(CmpdArray& MolFrac, double Temp, CmpdArray& Gamma) {
  const int n = numCmpds_;
  const int G = numGroups_;
  const double T = Temp;

  for (int i = 1; i <= n; ++i)
    if (MolFrac[i] == 0.0) MolFrac[i] = kZeroMolFrac;
  const CmpdArray& x = MolFrac;

  // Combinatorial part.
  double sumXQ = 0, sumXR = 0, sumXL = 0;
  for (int k = 1; k <= n; ++k) sumXQ += x[k] * cmpdQ_[k];
  for (int k = 1; k <= n; ++k) sumXR += x[k] * cmpdR_[k];
  for (int k = 1; k <= n; ++k) sumXL += x[k] * cmpdL_[k];
  for (int i = 1; i <= n; ++i) {
    const double theta = x[i] * cmpdQ_[i] / sumXQ;
    const double phi = x[i] * cmpdR_[i] / sumXR;
    lnGammaC_[i] = std::log(phi / x[i]) + 5.0 * cmpdQ_[i] * std::log(theta / phi) + cmpdL_[i] - (phi / x[i]) * sumXL;
  }

  for (int m = 1; m <= G; ++m)
    for (int k = 1; k <= G; ++k) psi_[At(m, k)] = std::exp(-groupInteract_[At(m, k)] / T);

  // Group fractions of the mixture: the denominator is the sum of the numerators.
  double sumNuX = 0;
  for (int k = 1; k <= G; ++k) {
    double s = 0;
    for (int i = 1; i <= n; ++i) s += groupCount_[At(i, k)] * x[i];
    groupX_[k] = s;
    sumNuX += s;
  }
  for (int k = 1; k <= G; ++k) groupX_[k] = groupX_[k] / sumNuX;

  double sumQX = 0;
  for (int m = 1; m <= G; ++m) sumQX += groupQ_[m] * groupX_[m];
  for (int k = 1; k <= G; ++k) groupTheta_[k] = groupQ_[k] * groupX_[k] / sumQX;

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
