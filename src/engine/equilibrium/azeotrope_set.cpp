#include "engine/equilibrium/azeotrope_set.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <optional>

#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "engine/units.h"

namespace morvath {
namespace {

constexpr int kMaxUnknowns = kMaxCmpds;  // k - 1 mole fractions and T
using Vector = std::array<double, kMaxUnknowns>;
using Matrix = std::array<Vector, kMaxUnknowns>;

// A member below this mole fraction means the search has left the subset for an edge,
// where the smaller subset's own search finds the point.
constexpr double kEdge = 1e-7;
constexpr int kNewtonSteps = 60;
constexpr int kHalvings = 12;
constexpr int kHeterogeneousSteps = 20;
// |ln(gamma_i Psat_i / P)| at which a homogeneous azeotrope is converged.
constexpr double kHomogeneousTolerance = 1e-12;
// |y_i - x_i| at which a heterogeneous one is; its bubble points hold to 1e-10.
constexpr double kHeterogeneousTolerance = 1e-10;
// Two solutions closer than this in every mole fraction are one azeotrope.
constexpr double kSameAzeotrope = 1e-6;
// A two-liquid search this close to an azeotrope found already is heading for it.
constexpr double kNearKnown = 1e-3;
// Bounds every search of one mixture; far above what six compounds need.
constexpr int kBubbleBudget = 40000;
// The differences that classify a point.
constexpr double kClassifyStep = 1e-5;

struct Members {
  int count = 0;
  std::array<int, kMaxCmpds> index{};
};

Members MembersOf(unsigned mask, int n) {
  Members m;
  for (int i = 1; i <= n; ++i)
    if ((mask >> (i - 1)) & 1u) m.index[static_cast<size_t>(m.count++)] = i;
  return m;
}

// Antoine equation of the pipeline (log10, mm Hg, C), as ln Psat at T kelvin.
double LnPsat(const CmpdRecord& c, double T) {
  return std::log(10.0) * (c.AntA - c.AntB / ((c.AntC + T) - kKelvinOffset));
}

// Its inverse: the pure compound's boiling temperature (kelvin) at P.
double PureBoilingT(const CmpdRecord& c, double P) {
  return c.AntB / (c.AntA - std::log10(P)) - c.AntC + kKelvinOffset;
}

CmpdArray VolumeFractions(const MixtureState& s, const CmpdArray& x) {
  CmpdArray v{};
  double sum = 0;
  for (int i = 1; i <= s.NumCmpds; ++i) sum += v[i] = x[i] * s.Cmpds[i].MolWt / s.Cmpds[i].Density;
  for (int i = 1; i <= s.NumCmpds; ++i) v[i] /= sum;
  return v;
}

// Gaussian elimination with partial pivoting; false when singular.
bool SolveLinear(Matrix a, Vector b, int n, Vector& x) {
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
    if (!(std::abs(a[p][c]) > 1e-300)) return false;
    std::swap(a[p], a[c]);
    std::swap(b[p], b[c]);
    for (int r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (int k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    double sum = b[r];
    for (int k = r + 1; k < n; ++k) sum -= a[r][k] * x[k];
    x[r] = sum / a[r][r];
  }
  for (int r = 0; r < n; ++r)
    if (!std::isfinite(x[r])) return false;
  return true;
}

double MaxAbs(const Vector& v, int n) {
  double m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::abs(v[i]));
  return m;
}

// The subset's mole fractions from its first k - 1 (the last closes the sum).
CmpdArray Liquid(const Members& m, const Vector& u) {
  CmpdArray x{};
  double last = 1.0;
  for (int j = 0; j + 1 < m.count; ++j) {
    x[m.index[j]] = u[j];
    last -= u[j];
  }
  x[m.index[m.count - 1]] = last;
  return x;
}

bool Inside(const Members& m, const CmpdArray& x) {
  for (int j = 0; j < m.count; ++j)
    if (!(x[m.index[j]] > kEdge)) return false;
  return true;
}

// The largest step fraction that keeps every member above a fifth of its mole fraction.
double StepInside(const Members& m, const CmpdArray& x, const CmpdArray& dx) {
  double lambda = 1.0;
  for (int j = 0; j < m.count; ++j) {
    const int i = m.index[j];
    if (dx[i] < 0.0) lambda = std::min(lambda, 0.8 * x[i] / -dx[i]);
  }
  return lambda;
}

CmpdArray StepOf(const Members& m, const Vector& delta) {
  CmpdArray dx{};
  double last = 0;
  for (int j = 0; j + 1 < m.count; ++j) {
    dx[m.index[j]] = delta[j];
    last -= delta[j];
  }
  dx[m.index[m.count - 1]] = last;
  return dx;
}

// Homogeneous azeotrope of the subset: gamma_i(x, T) Psat_i(T) = P for each member, the
// condition y_i = x_i of modified Raoult's law, as k equations
//   F_i = ln gamma_i + ln Psat_i(T) - ln P = 0
// in the k - 1 free mole fractions and T, solved by Newton's method with a forward-
// difference Jacobian and a backtracking line search on max |F| (Dennis & Schnabel,
// Numerical Methods for Unconstrained Optimization and Nonlinear Equations, 1983, 6.3).
struct Homogeneous {
  const MixtureState& s;
  const Members& m;
  double lnP;

  bool Residual(const Vector& u, Vector& f) const {
    const CmpdArray x = Liquid(m, u);
    const double T = u[m.count - 1];
    CmpdArray gamma{};
    if (!(T > 0.0) || !GammaAt(s, x, T, gamma)) return false;
    for (int j = 0; j < m.count; ++j) {
      const int i = m.index[j];
      f[j] = std::log(gamma[i]) + LnPsat(s.Cmpds[i], T) - lnP;
      if (!std::isfinite(f[j])) return false;
    }
    return true;
  }

  std::optional<Vector> Solve(Vector u) const {
    const int k = m.count;
    Vector f{};
    if (!Residual(u, f)) return std::nullopt;
    for (int step = 0; step < kNewtonSteps; ++step) {
      if (MaxAbs(f, k) <= kHomogeneousTolerance) return u;
      Matrix jac{};
      for (int c = 0; c < k; ++c) {
        Vector shifted = u;
        const double h = c + 1 < k ? (Liquid(m, u)[m.index[k - 1]] > 2e-7 ? 1e-7 : -1e-7) : 1e-5 * u[c];
        shifted[c] += h;
        Vector fs{};
        if (!Residual(shifted, fs)) return std::nullopt;
        for (int r = 0; r < k; ++r) jac[r][c] = (fs[r] - f[r]) / h;
      }
      Vector minusF{}, delta{};
      for (int r = 0; r < k; ++r) minusF[r] = -f[r];
      if (!SolveLinear(jac, minusF, k, delta)) return std::nullopt;
      double lambda = StepInside(m, Liquid(m, u), StepOf(m, delta));
      if (std::abs(delta[k - 1]) * lambda > 25.0) lambda = 25.0 / std::abs(delta[k - 1]);
      const double before = MaxAbs(f, k);
      Vector next{}, fn{};
      bool ok = false;
      for (int half = 0; half <= kHalvings; ++half, lambda *= 0.5) {
        for (int c = 0; c < k; ++c) next[c] = u[c] + lambda * delta[c];
        if (!Inside(m, Liquid(m, next)) || !Residual(next, fn)) continue;
        ok = true;
        if (MaxAbs(fn, k) < before) break;
      }
      if (!ok) return std::nullopt;
      u = next;
      f = fn;
    }
    return MaxAbs(f, k) <= kHomogeneousTolerance ? std::optional<Vector>(u) : std::nullopt;
  }
};

// The bubble point of a liquid of the whole mixture: the precise one-liquid solve, or
// where the liquid splits the two-liquid one; warm-started from the last.
class Bubbler {
public:
  Bubbler(const MixtureState& s, double pressure, int& budget) : w_(s), budget_(budget) { w_.SysPress = pressure; }

  struct Point {
    bool ok = false;
    double T = 0;
    CmpdArray y{};
    bool split = false;
  };

  Point At(const CmpdArray& x, double startT) {
    Point p;
    if (budget_ <= 0) return p;
    --budget_;
    w_.LiqVolFrac = VolumeFractions(w_, x);
    w_.SysTemp = lastOk_ ? lastT_ : startT;
    BubbleOptions o;
    o.precise = true;
    o.liquidSplit = true;
    o.previousSplit = lastSplit_.twoLiquids() ? &lastSplit_ : nullptr;
    BubbleResult r = SolveBubbleTemp(w_, o);
    if (!r.converged()) {
      w_.LiqVolFrac = VolumeFractions(w_, x);
      w_.SysTemp = startT;
      o.previousSplit = nullptr;
      r = SolveBubbleTemp(w_, o);
    }
    lastOk_ = r.converged();
    if (!lastOk_) return p;
    lastT_ = w_.SysTemp;
    lastSplit_ = r.split;
    p.ok = true;
    p.T = w_.SysTemp;
    p.y = w_.VapMolFrac;
    p.split = r.split.twoLiquids();
    return p;
  }
  bool Exhausted() const { return budget_ <= 0; }
  // A new search starts cold: a split or temperature of elsewhere is no warm start.
  void Forget() {
    lastOk_ = false;
    lastSplit_ = LiquidSplit{};
  }

private:
  MixtureState w_;
  int& budget_;
  bool lastOk_ = false;
  double lastT_ = 0;
  LiquidSplit lastSplit_{};
};

double GuessT(const MixtureState& s, const CmpdArray& x, double P) {
  double T = 0;
  for (int i = 1; i <= s.NumCmpds; ++i) T += x[i] * PureBoilingT(s.Cmpds[i], P);
  return T;
}

// Heterogeneous azeotrope of the subset: a liquid z whose bubble point (of its two
// liquids) gives the vapour y(z) = z. y is constant along a tie line, so the condition
//   G(z) = y(z) - z = 0
// is solved in the k - 1 free mole fractions by Newton's method with a forward-
// difference Jacobian (dy/dz - I, regular since dy/dz has a null direction) and the
// same backtracking on max |G|.
// A search heading for an azeotrope already found (within kNearKnown) stops early.
template <typename NearKnown>
std::optional<Bubbler::Point> SolveHeterogeneous(Bubbler& b, const MixtureState& s, const Members& m, CmpdArray z,
                                                 double P, NearKnown nearKnown, CmpdArray& root) {
  const int k = m.count;
  const auto residual = [&](const CmpdArray& x, Bubbler::Point& p, Vector& g) {
    p = b.At(x, GuessT(s, x, P));
    if (!p.ok) return false;
    for (int j = 0; j < k; ++j) g[j] = p.y[m.index[j]] - x[m.index[j]];
    return true;
  };
  Bubbler::Point p;
  Vector g{};
  if (!residual(z, p, g)) return std::nullopt;
  for (int step = 0; step < kHeterogeneousSteps; ++step) {
    if (MaxAbs(g, k) <= kHeterogeneousTolerance) {
      root = z;
      return p;
    }
    if (step > 0 && nearKnown(z)) return std::nullopt;
    Matrix jac{};
    const int last = m.index[k - 1];
    for (int c = 0; c + 1 < k; ++c) {
      const double h = z[last] > 2e-6 ? 1e-6 : -1e-6;
      CmpdArray shifted = z;
      shifted[m.index[c]] += h;
      shifted[last] -= h;
      Bubbler::Point ps;
      Vector gs{};
      if (!residual(shifted, ps, gs)) return std::nullopt;
      for (int r = 0; r + 1 < k; ++r) jac[r][c] = (gs[r] - g[r]) / h;
    }
    Vector minusG{}, delta{};
    for (int r = 0; r + 1 < k; ++r) minusG[r] = -g[r];
    if (!SolveLinear(jac, minusG, k - 1, delta)) return std::nullopt;
    const CmpdArray dz = StepOf(m, delta);
    double lambda = StepInside(m, z, dz);
    const double before = MaxAbs(g, k);
    CmpdArray next{};
    Bubbler::Point pn;
    Vector gn{};
    bool ok = false;
    for (int half = 0; half <= kHalvings / 2 && !ok; ++half, lambda *= 0.5) {
      for (int j = 0; j < k; ++j) next[m.index[j]] = z[m.index[j]] + lambda * dz[m.index[j]];
      ok = Inside(m, next) && residual(next, pn, gn) && MaxAbs(gn, k) < before;
    }
    // Each point costs a bubble point: a search that no longer descends is given up.
    if (!ok) return std::nullopt;
    z = next;
    p = pn;
    g = gn;
  }
  if (MaxAbs(g, k) > kHeterogeneousTolerance) return std::nullopt;
  root = z;
  return p;
}

// The interior points of the subset's simplex with every mole fraction a multiple of
// 1 / divisions (each at least one), in lexicographic order.
template <typename Visit>
void Lattice(const Members& m, int divisions, Visit visit) {
  std::array<int, kMaxCmpds> n{};
  const auto recurse = [&](auto&& self, int j, int left) -> void {
    if (j == m.count - 1) {
      n[static_cast<size_t>(j)] = left;
      CmpdArray x{};
      for (int q = 0; q < m.count; ++q) x[m.index[q]] = static_cast<double>(n[q]) / divisions;
      visit(x);
      return;
    }
    for (int v = 1; v <= left - (m.count - 1 - j); ++v) {
      n[static_cast<size_t>(j)] = v;
      self(self, j + 1, left - v);
    }
  };
  recurse(recurse, 0, divisions);
}

int DivisionsFor(int count) { return count <= 4 ? 10 : (count == 5 ? 8 : 9); }
// The two-liquid search costs a bubble point per evaluation: a coarser lattice.
int SplitDivisionsFor(int count) { return count <= 2 ? 10 : (count == 3 ? 8 : (count <= 5 ? 6 : 7)); }

bool Same(const SingularPoint& a, const CmpdArray& x, std::uint8_t members, double tolerance) {
  if (a.members != members) return false;
  for (int i = 1; i <= kMaxCmpds; ++i)
    if (std::abs(a.x[i] - x[i]) > tolerance) return false;
  return true;
}

using Complex = std::complex<double>;
using ComplexMatrix = std::array<std::array<Complex, kMaxCmpds>, kMaxCmpds>;

// Eigenvalues of a real n x n matrix (n <= 5) by the shifted QR algorithm (Francis,
// Comput. J. 4, 265-271 and 332-345, 1961-62) in complex arithmetic: Householder QR of
// A - mu I, A <- RQ + mu I, with Wilkinson's shift from the trailing 2 x 2 block and
// deflation of the last row (Golub & Van Loan, Matrix Computations, 4th ed., 2013,
// 7.5). At most 200 iterations per eigenvalue.
bool Eigenvalues(const Matrix& real, int n, std::array<Complex, kMaxCmpds>& out) {
  ComplexMatrix a{};
  double norm = 0;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      a[r][c] = real[r][c];
      norm = std::max(norm, std::abs(real[r][c]));
    }
  if (!std::isfinite(norm)) return false;
  int m = n, iterations = 0;
  while (m > 0) {
    if (m == 1) {
      out[0] = a[0][0];
      return true;
    }
    double off = 0;
    for (int c = 0; c + 1 < m; ++c) off = std::max(off, std::abs(a[m - 1][c]));
    if (off <= 1e-14 * std::max(norm, 1e-300)) {
      out[static_cast<size_t>(m - 1)] = a[m - 1][m - 1];
      --m;
      iterations = 0;
      continue;
    }
    if (++iterations > 200) return false;
    const Complex p = a[m - 2][m - 2], q = a[m - 2][m - 1], r = a[m - 1][m - 2], d = a[m - 1][m - 1];
    const Complex half = 0.5 * (p + d), root = std::sqrt(half * half - (p * d - q * r));
    Complex mu = std::abs(half + root - d) < std::abs(half - root - d) ? half + root : half - root;
    if (iterations % 10 == 0) mu += Complex(off, off);  // an exceptional shift breaks a cycle
    ComplexMatrix rr = a, qq{};
    for (int i = 0; i < m; ++i) {
      rr[i][i] -= mu;
      qq[i][i] = 1.0;
    }
    for (int k = 0; k + 1 < m; ++k) {
      std::array<Complex, kMaxCmpds> v{};
      double xnorm = 0;
      for (int i = k; i < m; ++i) xnorm += std::norm(rr[i][k]);
      xnorm = std::sqrt(xnorm);
      if (xnorm == 0.0) continue;
      const Complex phase = std::abs(rr[k][k]) > 0.0 ? rr[k][k] / std::abs(rr[k][k]) : Complex(1.0);
      for (int i = k; i < m; ++i) v[i] = rr[i][k];
      v[k] += phase * xnorm;
      double vv = 0;
      for (int i = k; i < m; ++i) vv += std::norm(v[i]);
      if (vv == 0.0) continue;
      for (int c = 0; c < m; ++c) {
        Complex sum = 0;
        for (int i = k; i < m; ++i) sum += std::conj(v[i]) * rr[i][c];
        for (int i = k; i < m; ++i) rr[i][c] -= 2.0 * v[i] * sum / vv;
      }
      for (int row = 0; row < m; ++row) {
        Complex sum = 0;
        for (int i = k; i < m; ++i) sum += qq[row][i] * v[i];
        for (int i = k; i < m; ++i) qq[row][i] -= 2.0 * sum * std::conj(v[i]) / vv;
      }
    }
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) {
        Complex sum = 0;
        for (int l = 0; l < m; ++l) sum += rr[i][l] * qq[l][j];
        a[i][j] = sum + (i == j ? mu : Complex(0.0));
      }
  }
  return true;
}

// The kind of a singular point of dx/dxi = x - y(x) (Doherty & Perkins, Chem. Eng. Sci.
// 33, 281-301, 1978): the Jacobian J = I - dy/dx in the N - 1 directions e_m - e_r of
// the whole mixture's simplex (r its largest compound), by central differences along
// the compounds it holds and forward ones toward those it lacks; all eigenvalues of
// negative real part a stable node, all positive an unstable node, else a saddle.
bool Classify(Bubbler& b, const MixtureState& s, SingularPoint& point) {
  const int n = s.NumCmpds;
  int r = 1;
  for (int i = 2; i <= n; ++i)
    if (point.x[i] > point.x[r]) r = i;
  const double startT = point.temperature + kKelvinOffset;
  b.Forget();
  const Bubbler::Point centre = b.At(point.x, startT);
  if (!centre.ok) return false;
  Matrix jac{};
  int col = 0;
  std::array<int, kMaxCmpds> rows{};
  for (int i = 1, k = 0; i <= n; ++i)
    if (i != r) rows[static_cast<size_t>(k++)] = i;
  for (int c = 0; c + 1 < n; ++c, ++col) {
    const int mIndex = rows[c];
    const double h = kClassifyStep;
    CmpdArray plus = point.x, minus = point.x;
    plus[mIndex] += h;
    plus[r] -= h;
    const bool central = point.x[mIndex] >= 2 * h;
    minus[mIndex] -= h;
    minus[r] += h;
    const Bubbler::Point pp = b.At(plus, startT);
    const Bubbler::Point pm = central ? b.At(minus, startT) : centre;
    if (!pp.ok || !pm.ok) return false;
    const double span = central ? 2 * h : h;
    for (int row = 0; row + 1 < n; ++row) {
      const int j = rows[row];
      const double dx = (plus[j] - (central ? minus[j] : point.x[j])) / span;
      jac[row][col] = dx - (pp.y[j] - pm.y[j]) / span;
    }
  }
  point.reference = r;
  for (int row = 0; row + 1 < n; ++row)
    for (int c = 0; c + 1 < n; ++c) point.jacobian[static_cast<size_t>(row)][static_cast<size_t>(c)] = jac[row][c];
  std::array<Complex, kMaxCmpds> lambda{};
  if (!Eigenvalues(jac, n - 1, lambda)) return false;
  int positive = 0, negative = 0;
  for (int i = 0; i + 1 < n; ++i) {
    point.eigenReal[static_cast<size_t>(i)] = lambda[i].real();
    (lambda[i].real() > 0.0 ? positive : negative) += 1;
  }
  point.kind = negative == n - 1   ? SingularKind::StableNode
               : positive == n - 1 ? SingularKind::UnstableNode
                                   : SingularKind::Saddle;
  return true;
}

std::uint8_t MaskOf(const Members& m) {
  std::uint8_t mask = 0;
  for (int j = 0; j < m.count; ++j) mask = static_cast<std::uint8_t>(mask | (1u << (m.index[j] - 1)));
  return mask;
}

}  // namespace

const char* SingularKindText(SingularKind kind) {
  switch (kind) {
    case SingularKind::StableNode: return "stable node";
    case SingularKind::UnstableNode: return "unstable node";
    case SingularKind::Saddle: return "saddle";
    case SingularKind::Unclassified: return "unclassified";
  }
  return "unclassified";
}

int ZharovSerafimovSum(const AzeotropeSet& set) {
  std::array<int, 4> nodes{}, saddles{};
  const auto add = [&](const SingularPoint& p) {
    if (p.count < 1 || p.count > 3) return;
    if (p.kind == SingularKind::Saddle) ++saddles[static_cast<size_t>(p.count)];
    if (p.kind == SingularKind::StableNode || p.kind == SingularKind::UnstableNode)
      ++nodes[static_cast<size_t>(p.count)];
  };
  for (const SingularPoint& p : set.pure) add(p);
  for (const SingularPoint& p : set.azeotropes) add(p);
  return 2 * (nodes[3] - saddles[3]) + nodes[2] - saddles[2] + nodes[1];
}

AzeotropeSet FindEveryAzeotrope(const MixtureState& s, double pressure) {
  AzeotropeSet set;
  const int n = s.NumCmpds;
  if (n < 2 || n > kMaxCmpds) {
    set.refusal = "Give 2 to 6 compounds";
    return set;
  }
  if (!(pressure > 0.0) || !std::isfinite(pressure)) {
    set.refusal = "The pressure is not a positive number";
    return set;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (s.Cmpds[i].Name == s.Cmpds[j].Name) {
        set.refusal = s.Cmpds[i].Name + " is given twice: a compound with itself has y = x everywhere";
        return set;
      }
  CmpdArray probe{}, gamma{};
  for (int i = 1; i <= n; ++i) probe[i] = 1.0 / n;
  if (!GammaAt(s, probe, 350.0, gamma)) {
    set.refusal = "No activity model is prepared";
    return set;
  }

  int budget = kBubbleBudget;
  Bubbler bubbler(s, pressure, budget);
  const bool canSplit = LiquidCanSplit(s);
  const double lnP = std::log(pressure);

  for (int i = 1; i <= n; ++i) {
    SingularPoint p;
    p.count = 1;
    p.members = static_cast<std::uint8_t>(1u << (i - 1));
    p.x[i] = 1.0;
    p.xVolume[i] = 1.0;
    p.temperature = PureBoilingT(s.Cmpds[i], pressure) - kKelvinOffset;
    set.pure.push_back(p);
  }

  // Subsets by size, each by its mask.
  for (int size = 2; size <= n; ++size) {
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
      const Members m = MembersOf(mask, n);
      if (m.count != size) continue;
      const std::uint8_t members = MaskOf(m);
      const size_t firstOfSubset = set.azeotropes.size();
      const auto within = [&](const CmpdArray& x, double tolerance) {
        for (size_t a = firstOfSubset; a < set.azeotropes.size(); ++a)
          if (Same(set.azeotropes[a], x, members, tolerance)) return true;
        return false;
      };
      const auto known = [&](const CmpdArray& x) { return within(x, kSameAzeotrope); };
      const auto nearKnown = [&](const CmpdArray& x) { return within(x, kNearKnown); };
      const auto add = [&](const CmpdArray& x, double T, bool heterogeneous, double deviation) {
        SingularPoint p;
        p.count = m.count;
        p.members = members;
        p.x = x;
        p.xVolume = VolumeFractions(s, x);
        p.temperature = T - kKelvinOffset;
        p.heterogeneous = heterogeneous;
        p.deviation = deviation;
        set.azeotropes.push_back(p);
      };
      const Homogeneous h{s, m, lnP};
      Lattice(m, DivisionsFor(m.count), [&](const CmpdArray& x0) {
        Vector u{};
        for (int j = 0; j + 1 < m.count; ++j) u[j] = x0[m.index[j]];
        u[m.count - 1] = GuessT(s, x0, pressure);
        const std::optional<Vector> root = h.Solve(u);
        if (!root) return;
        const CmpdArray x = Liquid(m, *root);
        const double T = (*root)[m.count - 1];
        if (known(x)) return;
        // A root inside the model's unstable liquid is no azeotrope of a liquid that
        // exists; where that liquid splits, its two liquids are searched below.
        if (canSplit && !TestLiquidStability(s, x, T).stable) return;
        CmpdArray g{};
        GammaAt(s, x, T, g);
        double total = 0, deviation = 0;
        for (int i = 1; i <= n; ++i) total += x[i] * g[i] * std::exp(LnPsat(s.Cmpds[i], T));
        for (int i = 1; i <= n; ++i)
          deviation = std::max(deviation, std::abs(x[i] * g[i] * std::exp(LnPsat(s.Cmpds[i], T)) / total - x[i]));
        if (deviation <= kAzeotropeTolerance) add(x, T, false, deviation);
      });
      // Heterogeneous: from each lattice point whose liquid splits at its bubble point.
      std::vector<CmpdArray> splitStarts;
      if (canSplit) Lattice(m, SplitDivisionsFor(m.count), [&](const CmpdArray& x0) { splitStarts.push_back(x0); });
      for (const CmpdArray& z0 : splitStarts) {
        if (bubbler.Exhausted()) break;
        bubbler.Forget();
        const Bubbler::Point start = bubbler.At(z0, GuessT(s, z0, pressure));
        if (!start.ok || !start.split) continue;
        CmpdArray z{};
        const std::optional<Bubbler::Point> p = SolveHeterogeneous(bubbler, s, m, z0, pressure, nearKnown, z);
        if (!p || known(z)) continue;
        double deviation = 0;
        for (int i = 1; i <= n; ++i) deviation = std::max(deviation, std::abs(p->y[i] - z[i]));
        if (deviation <= kAzeotropeTolerance) add(z, p->T, p->split, deviation);
      }
      std::sort(set.azeotropes.begin() + static_cast<std::ptrdiff_t>(firstOfSubset), set.azeotropes.end(),
                [](const SingularPoint& a, const SingularPoint& b) { return a.temperature < b.temperature; });
    }
  }
  if (bubbler.Exhausted())
    set.failures.push_back("The search stopped after " + std::to_string(kBubbleBudget) +
                           " bubble points: azeotropes may be missing");

  set.bubblePoints = kBubbleBudget - budget;
  // The classification has a bound of its own: 2 (N - 1) + 1 bubble points a point.
  int classifyBudget = 2 * kMaxCmpds * static_cast<int>(set.pure.size() + set.azeotropes.size() + 1);
  Bubbler classifier(s, pressure, classifyBudget);
  for (SingularPoint& p : set.pure)
    if (!Classify(classifier, s, p))
      set.failures.push_back("The kind of pure " +
                             s.Cmpds[std::countr_zero(static_cast<unsigned>(p.members)) + 1].Name +
                             " could not be found: a bubble point beside it did not converge");
  for (SingularPoint& p : set.azeotropes)
    if (!Classify(classifier, s, p))
      set.failures.push_back("The kind of an azeotrope could not be found: a bubble point beside it did not converge");
  return set;
}

}  // namespace morvath
