#include "engine/models/nrtl_model.h"
#include "engine/units.h"

#include <bit>
#include <cmath>
#include <optional>

namespace morvath {
namespace {

struct PairRow {
  bool numeric = false;
  double bFirstSecond = 0;  // column 3
  double bSecondFirst = 0;  // column 4
  double alpha = 0;         // column 5
};

PairRow ReadPairRow(const CellTable& sheet, int r) {
  const std::optional<double> b12 = CellAsDouble(sheet(r, 3));
  const std::optional<double> b21 = CellAsDouble(sheet(r, 4));
  const std::optional<double> a = CellAsDouble(sheet(r, 5));
  if (!b12 || !b21 || !a) return {};
  return {true, *b12, *b21, *a};
}

}  // namespace

std::optional<Refusal> NrtlModel::SetupNrtl(const CmpdList& Cmpds, int NumCmpds, const CellTable& NrtlSheet) {
  if (NumCmpds < 0 || NumCmpds > kMaxCmpds)
    return Refusal{"NRTL set-up needs 0 to " + std::to_string(kMaxCmpds) + " compounds, not " +
                   std::to_string(NumCmpds)};
  numCmpds_ = NumCmpds;
  b_ = {};
  alpha_ = {};
  missing_ = {};
  nonNumeric_ = {};
  tempValid_ = false;
  tau_ = {};
  g_ = {};
  tauG_ = {};
  sumG_ = {};
  sumTauG_ = {};
  sumTerms_ = {};
  ratio_ = {};

  for (int i = 2; i <= NumCmpds; ++i) {
    for (int j = 1; j <= i - 1; ++j) {
      bool found = false;
      bool readable = false;
      // Row r names the pair as (first, second): columns 3 and 4 are b(first, second)
      // and b(second, first).
      const auto take = [&](int r, int first, int second) {
        found = true;
        const PairRow row = ReadPairRow(NrtlSheet, r);
        readable = row.numeric;
        b_[first][second] = row.bFirstSecond;
        b_[second][first] = row.bSecondFirst;
        alpha_[i][j] = row.alpha;
        alpha_[j][i] = row.alpha;
      };
      for (int r = 1; r <= NrtlSheet.rows(); ++r) {
        // Both orders are tested on every row (they coincide only when i and j share a name).
        if (CellEqualsName(NrtlSheet(r, 1), Cmpds[i].Name) && CellEqualsName(NrtlSheet(r, 2), Cmpds[j].Name))
          take(r, i, j);
        if (CellEqualsName(NrtlSheet(r, 1), Cmpds[j].Name) && CellEqualsName(NrtlSheet(r, 2), Cmpds[i].Name))
          take(r, j, i);
      }
      const std::string pair = Cmpds[j].Name + "/" + Cmpds[i].Name;
      if (!found)
        missing_[i][j] = pair;
      else if (!readable)
        nonNumeric_[i][j] = pair;
    }
  }
  return std::nullopt;
}

void NrtlModel::SetPair(int a, int b, double bAB, double bBA, double alpha) {
  if (a < 1 || b < 1 || a > numCmpds_ || b > numCmpds_ || a == b) return;
  b_[a][b] = bAB;
  b_[b][a] = bBA;
  alpha_[a][b] = alpha;
  alpha_[b][a] = alpha;
  const int hi = a > b ? a : b;
  const int lo = a > b ? b : a;
  missing_[hi][lo].clear();
  nonNumeric_[hi][lo].clear();
  tempValid_ = false;
}

void NrtlModel::PrepareTemperature(double Temp) {
  const int n = numCmpds_;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      tau_[i][j] = b_[i][j] / kGasConstantCal / Temp;
      // exp(+-0) is exactly 1: the diagonal and the pairs without parameters.
      const double e = -alpha_[i][j] * tau_[i][j];
      g_[i][j] = e == 0.0 ? 1.0 : std::exp(e);
      tauG_[i][j] = tau_[i][j] * g_[i][j];
    }
  }
  tempValid_ = true;
  tempBits_ = std::bit_cast<std::uint64_t>(Temp);
}

// NRTL (Renon & Prausnitz, AIChE J. 14, 135, 1968), tau_ij = b_ij / (R T),
// G_ij = exp(-alpha_ij tau_ij):
//   ln g_i = sum_j tau_ji G_ji x_j / sum_k G_ki x_k
//          + sum_j (x_j G_ij / sum_k G_kj x_k) (tau_ij - sum_m x_m tau_mj G_mj / sum_k G_kj x_k).
void NrtlModel::NrtlGamma(const CmpdArray& MolFrac, double Temp, CmpdArray& Gamma) {
  const int n = numCmpds_;
  const CmpdArray& x = MolFrac;
  if (!tempValid_ || tempBits_ != std::bit_cast<std::uint64_t>(Temp)) PrepareTemperature(Temp);
  for (int i = 1; i <= n; ++i) {
    double s = 0.0;
    double c = 0.0;
    for (int k = 1; k <= n; ++k) {
      s = s + g_[k][i] * x[k];
      c = c + tauG_[k][i] * x[k];
    }
    sumG_[i] = s;
    sumTauG_[i] = c;
    ratio_[i] = c / s;
  }
  for (int i = 1; i <= n; ++i) {
    double terms = 0.0;
    for (int j = 1; j <= n; ++j) terms = terms + ((x[j] * g_[i][j]) / sumG_[j]) * (tau_[i][j] - ratio_[j]);
    sumTerms_[i] = terms;
  }
  Gamma.fill(0.0);
  for (int i = 1; i <= n; ++i) Gamma[i] = std::exp(ratio_[i] + sumTerms_[i]);
}

std::vector<std::string> NrtlWarningLines(const NrtlModel& model) {
  std::vector<std::string> lines;
  for (int j = 1; j <= model.NumCmpds(); ++j) {
    for (int i = j + 1; i <= model.NumCmpds(); ++i) {
      if (!model.NrtlMissing(i, j).empty())
        lines.push_back("Missing " + model.NrtlMissing(i, j) + " NRTL Binary Interaction Parameter");
      else if (!model.NrtlNonNumeric(i, j).empty())
        lines.push_back("Non-numeric NRTL Binary Interaction Parameter for " + model.NrtlNonNumeric(i, j));
    }
  }
  return lines;
}

}  // namespace morvath
