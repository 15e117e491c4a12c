#include "calculators/ternary_map.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

#include "calculators/capture_numbers.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/units.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

using Triple = std::array<double, 3>;

// Arc length in mole fractions of one integration step, and the bound of steps each way.
constexpr double kStep = 0.01;
constexpr int kMostSteps = 400;
// |x - y| below this is a singular point reached.
constexpr double kStill = 1e-5;
// A separatrix starts this far from its saddle along the eigenvector.
constexpr double kSeparatrixStart = 1e-3;
constexpr int kTieLineDivisions = 20;
// Tie lines whose ends both lie this close to one drawn already are left out.
constexpr double kTieLineSpacing = 0.03;

double Norm(const Triple& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The precise bubble point of a liquid of the three compounds (the two-liquid one where
// it splits), warm-started from the last.
class MapBubble {
public:
  MapBubble(const MixtureState& s, double pressure) : w_(s) { w_.SysPress = pressure; }

  bool At(const Triple& x, Triple& y, double& T, LiquidSplit* split = nullptr) {
    ++count;
    double sum = 0;
    for (int i = 1; i <= 3; ++i) sum += w_.LiqVolFrac[i] = x[i - 1] * w_.Cmpds[i].MolWt / w_.Cmpds[i].Density;
    for (int i = 1; i <= 3; ++i) w_.LiqVolFrac[i] /= sum;
    w_.SysTemp = warm_ ? lastT_ : 298.0;
    BubbleOptions o;
    o.precise = true;
    o.previousSplit = warm_ && last_.twoLiquids() ? &last_ : nullptr;
    BubbleResult r = SolveBubbleTemp(w_, o);
    if (!r.converged() && warm_) {
      w_.SysTemp = 298.0;
      o.previousSplit = nullptr;
      r = SolveBubbleTemp(w_, o);
    }
    // Near the plait point, where the two liquids hardly differ, their split may not
    // settle: the one-liquid bubble point stands in for it there, and is counted.
    if (r.stop == BubbleStop::SplitUnsettled) {
      w_.SysTemp = 298.0;
      o.previousSplit = nullptr;
      o.liquidSplit = false;
      r = SolveBubbleTemp(w_, o);
      if (r.converged()) ++oneLiquid;
    }
    warm_ = r.converged();
    if (!warm_) return false;
    lastT_ = w_.SysTemp;
    last_ = r.split;
    for (int i = 0; i < 3; ++i) y[i] = w_.VapMolFrac[i + 1];
    T = w_.SysTemp - kKelvinOffset;
    if (split != nullptr) *split = r.split;
    return true;
  }
  int count = 0;
  int oneLiquid = 0;  // bubble points whose split did not settle, solved as one liquid

private:
  MixtureState w_;
  bool warm_ = false;
  double lastT_ = 0;
  LiquidSplit last_{};
};

Triple OnSimplex(Triple x) {
  double sum = 0;
  for (double& v : x) sum += v = std::max(v, 0.0);
  for (double& v : x) v /= sum;
  return x;
}

// One branch of a residue curve dx/dxi = x - y (Doherty & Perkins, Chem. Eng. Sci. 33,
// 281-301, 1978), forward (sign +1, rising temperature) or backward, by Heun's method
// in the arc length, dx/ds = sign (x - y) / |x - y|, with steps of kStep. It ends at a
// singular point (reached, or passed: the direction turns back), after kMostSteps, or
// where a bubble point is not found (false). Points off the triangle are put back on
// its edge, where the field keeps the missing compound at 0.
bool Branch(MapBubble& b, const std::vector<Triple>& singular, Triple x, double sign, std::vector<MapPoint>& out) {
  const auto field = [&](const Triple& at, Triple& d, double& T) {
    Triple y{};
    if (!b.At(at, y, T)) return false;
    for (int i = 0; i < 3; ++i) d[i] = sign * (at[i] - y[i]);
    return true;
  };
  Triple d1{};
  double T = 0;
  if (!field(x, d1, T)) return false;
  out.push_back({x, T});
  for (int step = 0; step < kMostSteps; ++step) {
    const double n1 = Norm(d1);
    if (n1 < kStill) return true;
    for (const Triple& p : singular) {
      const Triple gap{p[0] - x[0], p[1] - x[1], p[2] - x[2]};
      if (Norm(gap) < 0.6 * kStep && (gap[0] * d1[0] + gap[1] * d1[1] + gap[2] * d1[2]) > 0.0) {
        double Tp = 0;
        Triple y{};
        if (b.At(p, y, Tp)) out.push_back({p, Tp});
        return true;
      }
    }
    Triple mid{};
    for (int i = 0; i < 3; ++i) mid[i] = x[i] + kStep * d1[i] / n1;
    mid = OnSimplex(mid);
    Triple d2{};
    double Tm = 0;
    if (!field(mid, d2, Tm)) return false;
    const double n2 = Norm(d2);
    if (n2 < kStill || (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) < 0.0) return true;
    Triple next{};
    for (int i = 0; i < 3; ++i) next[i] = x[i] + 0.5 * kStep * (d1[i] / n1 + d2[i] / n2);
    next = OnSimplex(next);
    Triple dn{};
    double Tn = 0;
    if (!field(next, dn, Tn)) return false;
    if ((d1[0] * dn[0] + d1[1] * dn[1] + d1[2] * dn[2]) < 0.0) return true;
    x = next;
    d1 = dn;
    out.push_back({x, Tn});
  }
  return true;
}

// The whole curve through x: the backward branch reversed, then the forward one.
bool Curve(MapBubble& b, const std::vector<Triple>& singular, const Triple& x, ResidueCurve& curve) {
  std::vector<MapPoint> back, forward;
  const bool ok = Branch(b, singular, x, -1.0, back) && Branch(b, singular, x, 1.0, forward);
  std::reverse(back.begin(), back.end());
  curve.points = back;
  if (!forward.empty()) curve.points.insert(curve.points.end(), forward.begin() + 1, forward.end());
  return ok;
}

Triple Of(const CmpdArray& x) { return {x[1], x[2], x[3]}; }

// Separatrices of a saddle: its 2 x 2 Jacobian's real eigenvalues lambda and
// eigenvectors v, (J - lambda I) v = 0; from the saddle a little along +-v into the
// triangle, forward where lambda > 0 (the unstable manifold), backward where < 0.
void Separatrices(MapBubble& b, const std::vector<Triple>& singular, const SingularPoint& p, TernaryMap& map) {
  const auto& j = p.jacobian;
  const double a = j[0][0], bb = j[0][1], c = j[1][0], d = j[1][1];
  const double half = 0.5 * (a + d), disc = half * half - (a * d - bb * c);
  if (!(disc > 0.0) || p.reference < 1) return;
  int others[2], k = 0;
  for (int i = 1; i <= 3; ++i)
    if (i != p.reference) others[k++] = i;
  for (const double lambda : {half + std::sqrt(disc), half - std::sqrt(disc)}) {
    double v0 = bb, v1 = lambda - a;
    if (std::hypot(lambda - d, c) > std::hypot(v0, v1)) {
      v0 = lambda - d;
      v1 = c;
    }
    Triple dx{};
    dx[others[0] - 1] = v0;
    dx[others[1] - 1] = v1;
    dx[p.reference - 1] = -(v0 + v1);
    const double n = Norm(dx);
    if (!(n > 0.0)) continue;
    for (const double side : {1.0, -1.0}) {
      Triple start{};
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        start[i] = p.x[i + 1] + side * kSeparatrixStart * dx[i] / n;
        inside = inside && start[i] > 1e-9;
      }
      if (!inside) continue;
      std::vector<MapPoint> branch;
      const double sign = lambda > 0.0 ? 1.0 : -1.0;
      if (!Branch(b, singular, start, sign, branch))
        map.failures.push_back("A distillation boundary was cut short: a bubble point along it was not found");
      ResidueCurve curve;
      curve.points.push_back({Of(p.x), p.temperature});
      curve.points.insert(curve.points.end(), branch.begin(), branch.end());
      if (sign < 0.0) std::reverse(curve.points.begin(), curve.points.end());
      map.boundaries.push_back(std::move(curve));
    }
  }
}

std::string KindName(const SingularPoint& p) { return SingularKindText(p.kind); }

Triple Basis(const MixtureState& s, const Triple& x, bool volume) {
  if (!volume) return x;
  Triple v{};
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += v[i] = x[i] * s.Cmpds[i + 1].MolWt / s.Cmpds[i + 1].Density;
  for (double& e : v) e /= sum;
  return v;
}

char* Fixed2(double v, char (&text)[32]) {
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

// Marching triangles, the two-dimensional case of marching cubes (Lorensen & Cline,
// Comput. Graph. 21(4), 163-169, 1987): on each lattice triangle whose corners lie on
// both sides of a level T_L, the level crosses each such edge at the point
// x = x_a + (T_L - T_a) / (T_b - T_a) (x_b - x_a); crossings shared by neighbouring
// triangles chain into the isotherm.
void AddIsotherms(const MixtureState& s, double pressure, TernaryMap& map) {
  constexpr int m = 30;
  MapBubble b(s, pressure);
  // Node (i, j): x1 = i / m, x2 = j / m.
  std::vector<double> T((m + 1) * (m + 1), std::nan(""));
  const auto at = [&](int i, int j) -> double& { return T[static_cast<size_t>(i * (m + 1) + j)]; };
  const auto node = [&](int i, int j) {
    return Triple{static_cast<double>(i) / m, static_cast<double>(j) / m, static_cast<double>(m - i - j) / m};
  };
  double low = INFINITY, high = -INFINITY;
  for (int i = 0; i <= m; ++i)
    for (int j = 0; i + j <= m; ++j) {
      Triple y{};
      double t0 = 0;
      if (!b.At(node(i, j), y, t0)) continue;
      at(i, j) = t0;
      low = std::min(low, t0);
      high = std::max(high, t0);
    }
  map.bubblePoints += b.count;
  if (!(high > low)) return;
  const NiceAxis axis = FitAxis(low, high, 8);
  map.isothermStep = axis.step;
  for (double level = axis.low + axis.step; level < high; level += axis.step) {
    if (level <= low) continue;
    // Each crossing keyed by the edge it lies on; a triangle crossed joins two.
    using Key = std::pair<int, int>;
    std::map<Key, Triple> crossing;
    std::multimap<Key, Key> joins;
    const auto cross = [&](int ia, int ja, int ib, int jb) -> std::optional<Key> {
      const double ta = at(ia, ja), tb = at(ib, jb);
      if (!std::isfinite(ta) || !std::isfinite(tb) || (ta - level) * (tb - level) >= 0.0) return std::nullopt;
      const int ka = ia * (m + 1) + ja, kb = ib * (m + 1) + jb;
      const Key key{std::min(ka, kb), std::max(ka, kb)};
      const double f = (level - ta) / (tb - ta);
      const Triple pa = node(ia, ja), pb = node(ib, jb);
      crossing[key] = Triple{pa[0] + f * (pb[0] - pa[0]), pa[1] + f * (pb[1] - pa[1]), pa[2] + f * (pb[2] - pa[2])};
      return key;
    };
    const auto triangle = [&](std::array<std::pair<int, int>, 3> v) {
      std::vector<Key> keys;
      for (int e = 0; e < 3; ++e) {
        const auto [ia, ja] = v[static_cast<size_t>(e)];
        const auto [ib, jb] = v[static_cast<size_t>((e + 1) % 3)];
        if (const std::optional<Key> k = cross(ia, ja, ib, jb)) keys.push_back(*k);
      }
      if (keys.size() != 2) return;
      joins.emplace(keys[0], keys[1]);
      joins.emplace(keys[1], keys[0]);
    };
    for (int i = 0; i < m; ++i)
      for (int j = 0; i + j < m; ++j) {
        triangle({{{i, j}, {i + 1, j}, {i, j + 1}}});
        if (i + j + 2 <= m) triangle({{{i + 1, j}, {i + 1, j + 1}, {i, j + 1}}});
      }
    // Chains: from the open ends first (on the triangle's sides), then closed loops.
    std::map<Key, bool> used;
    const auto walk = [&](Key start) {
      Isotherm line;
      line.temperature = level;
      Key at = start;
      std::optional<Key> previous;
      while (true) {
        used[at] = true;
        line.points.push_back(crossing[at]);
        std::optional<Key> next;
        const auto [first, last] = joins.equal_range(at);
        for (auto it = first; it != last; ++it)
          if (!used[it->second] && (!previous || it->second != *previous)) next = it->second;
        if (!next) break;
        previous = at;
        at = *next;
      }
      if (line.points.size() >= 2) map.isotherms.push_back(std::move(line));
    };
    for (const auto& [key, point] : crossing)
      if (!used[key] && joins.count(key) == 1) walk(key);
    for (const auto& [key, point] : crossing)
      if (!used[key]) walk(key);
  }
}

AzeotropeListing ListTernaryMap(const MixtureState& s, double pressure, const TernaryMap& map) {
  AzeotropeListing listing = ListAzeotropes(s, pressure, map.singular);
  listing.caption = "Ternary Map (" + s.ThermoModel + ")";
  if (listing.complete) listing.lines.pop_back();  // "OK" comes last, after the map's lines
  listing.lines.push_back("Residue curves: " + std::to_string(map.curves.size()) +
                          ", distillation boundaries: " + std::to_string(map.boundaries.size()) +
                          ", tie lines: " + std::to_string(map.tieLines.size()));
  if (map.oneLiquidPoints > 0)
    listing.lines.push_back(std::to_string(map.oneLiquidPoints) +
                            " points near the plait point, whose two liquids did not settle, are one-liquid bubble "
                            "points");
  for (const std::string& f : map.failures) listing.lines.push_back(f);
  listing.complete = listing.complete && map.failures.empty();
  if (listing.complete) listing.lines.push_back("OK");
  return listing;
}

CaptureReport CaptureTernaryMap(CaptureTarget& target, const AzeotropeListing& listing, const TernaryMap& map) {
  bool truncated = false;
  CaptureReport report = CaptureIntoNewSheet(target, [&](Worksheet& sheet) {
    const int tableRow = WriteCaptureHeader(sheet, listing.caption, {listing.condition}, listing.lines);
    const auto& table = listing.table;
    const int cols = table.empty() ? 0 : static_cast<int>(table.front().size());
    WriteGridBlock(sheet, tableRow, GridTexts{static_cast<int>(table.size()), cols, [&](int r, int c) {
                                                return table[static_cast<size_t>(r)][static_cast<size_t>(c)];
                                              }});
    const int headingRow = tableRow + static_cast<int>(table.size()) + 1;
    const char* headings[] = {"Curve", "Boundary", "x1", "x2", "x3", "Temp"};
    for (int c = 0; c < 6; ++c) WriteTextCell(sheet, headingRow, c + 1, headings[c]);
    std::vector<std::vector<double>> rows;
    const int room = kMaxRows - headingRow;
    for (const auto* curves : {&map.curves, &map.boundaries}) {
      const double boundary = curves == &map.boundaries ? 1.0 : 0.0;
      for (size_t k = 0; k < curves->size(); ++k)
        for (const MapPoint& p : (*curves)[k].points) {
          if (static_cast<int>(rows.size()) >= room) {
            truncated = true;
            break;
          }
          rows.push_back({static_cast<double>(k + 1), boundary, p.x[0], p.x[1], p.x[2], p.temperature});
        }
    }
    WriteFiniteNumbersBlock(sheet, headingRow + 1, 1, rows);
  });
  if (truncated && report.status == CaptureReport::Status::Written)
    return CaptureReport::Truncated("The capture holds the first residue curve points only: the worksheet is full");
  return report;
}

std::optional<std::array<double, 3>> TriangleComposition(double px, double py) {
  const double x3 = py / (0.5 * std::numbers::sqrt3), x2 = px - 0.5 * x3, x1 = 1.0 - x2 - x3;
  if (!(x1 >= 0.0 && x2 >= 0.0 && x3 >= 0.0)) return std::nullopt;
  return std::array<double, 3>{x1, x2, x3};
}

std::string MapReadOut(const MixtureState& s, double pressure, const std::array<double, 3>& x, bool volumeBasis) {
  Triple mole = x;
  if (volumeBasis) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += mole[i] = x[i] * s.Cmpds[i + 1].Density / s.Cmpds[i + 1].MolWt;
    for (double& v : mole) v /= sum;
  }
  MapBubble b(s, pressure);
  Triple y{};
  double T = 0;
  char text[160];
  if (b.At(mole, y, T))
    std::snprintf(text, sizeof text, "x1 = %.4f, x2 = %.4f, x3 = %.4f, T = %.2f C", x[0], x[1], x[2], T);
  else
    std::snprintf(text, sizeof text, "x1 = %.4f, x2 = %.4f, x3 = %.4f, T not found", x[0], x[1], x[2]);
  return text;
}

void TriangleXY(const std::array<double, 3>& x, double& px, double& py) {
  px = x[1] + 0.5 * x[2];
  py = 0.5 * std::numbers::sqrt3 * x[2];
}

TernaryMap ComputeTernaryMap(const MixtureState& s, double pressure, int curves) {
  TernaryMap map;
  if (s.NumCmpds != 3) {
    map.singular.refusal = "A ternary map takes exactly three compounds";
    return map;
  }
  map.singular = FindEveryAzeotrope(s, pressure);
  if (!map.singular.refusal.empty()) return map;
  std::vector<Triple> singular;
  for (const auto* points : {&map.singular.pure, &map.singular.azeotropes})
    for (const SingularPoint& p : *points) singular.push_back(Of(p.x));

  MapBubble b(s, pressure);
  int m = 3;
  while ((m - 1) * (m - 2) / 2 < std::max(curves, 1)) ++m;
  for (int i = 1; i < m; ++i)
    for (int j = 1; i + j < m; ++j) {
      const Triple x{static_cast<double>(i) / m, static_cast<double>(j) / m, static_cast<double>(m - i - j) / m};
      ResidueCurve curve;
      if (!Curve(b, singular, x, curve))
        map.failures.push_back("A residue curve was cut short: a bubble point along it was not found");
      map.curves.push_back(std::move(curve));
    }
  for (const auto* points : {&map.singular.pure, &map.singular.azeotropes})
    for (const SingularPoint& p : *points)
      if (p.kind == SingularKind::Saddle) Separatrices(b, singular, p, map);

  if (LiquidCanSplit(s))
    for (int i = 1; i < kTieLineDivisions; ++i)
      for (int j = 1; i + j < kTieLineDivisions; ++j) {
        const Triple x{static_cast<double>(i) / kTieLineDivisions, static_cast<double>(j) / kTieLineDivisions,
                       static_cast<double>(kTieLineDivisions - i - j) / kTieLineDivisions};
        Triple y{};
        double T = 0;
        LiquidSplit split;
        if (!b.At(x, y, T, &split) || !split.twoLiquids()) continue;
        TieLine t{Of(split.phases[0].x), Of(split.phases[1].x), T};
        const bool near = std::any_of(map.tieLines.begin(), map.tieLines.end(), [&](const TieLine& o) {
          const auto gap = [](const Triple& p, const Triple& q) {
            return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
          };
          return gap(o.a, t.a) < kTieLineSpacing && gap(o.b, t.b) < kTieLineSpacing;
        });
        if (!near) map.tieLines.push_back(t);
      }
  map.bubblePoints = map.singular.bubblePoints + b.count;
  map.oneLiquidPoints = b.oneLiquid;
  return map;
}

PlotData TernaryMapPlot(const MixtureState& s, double pressure, const TernaryMap& map, bool volumeBasis) {
  PlotData g;
  g.title =
      "Residue curves at " + TitleNumber(pressure) + " mm Hg (" + s.ThermoModel + "), arrows toward rising temperature";
  g.xTitle = std::string(volumeBasis ? "Volume" : "Mole") + " fractions: " + s.Cmpds[1].Name + " | " + s.Cmpds[2].Name +
             " | " + s.Cmpds[3].Name + " (top)";
  const auto add = [&](PlotSeries series, const std::vector<Triple>& points) {
    for (const Triple& p : points) {
      double px = 0, py = 0;
      TriangleXY(Basis(s, p, volumeBasis), px, py);
      series.x.push_back(px);
      series.y.push_back(py);
    }
    g.series.push_back(std::move(series));
  };
  add({"", Rgb{90, 90, 90}, PlotStyle::Line, {}, {}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
  const auto addCurves = [&](const std::vector<ResidueCurve>& curves, const std::string& name, Rgb colour,
                             PlotStyle style) {
    bool first = true;
    for (const ResidueCurve& c : curves) {
      if (c.points.size() < 2) continue;
      std::vector<Triple> points;
      for (const MapPoint& p : c.points) points.push_back(p.x);
      add({first ? name : "", colour, style, {}, {}}, points);
      first = false;
      // An arrowhead at the middle, toward rising temperature.
      const size_t k = c.points.size() / 2;
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      TriangleXY(Basis(s, c.points[k - 1].x, volumeBasis), x0, y0);
      TriangleXY(Basis(s, c.points[k].x, volumeBasis), x1, y1);
      const double angle = std::atan2(y1 - y0, x1 - x0), wing = 0.022;
      PlotSeries arrow{"", colour, PlotStyle::Line, {}, {}};
      for (const double turn : {2.6, 0.0, -2.6}) {
        arrow.x.push_back(turn == 0.0 ? x1 : x1 + wing * std::cos(angle + turn));
        // Kept inside the triangle's bottom edge, which the axes start at.
        arrow.y.push_back(turn == 0.0 ? y1 : std::max(0.0, y1 + wing * std::sin(angle + turn)));
      }
      g.series.push_back(std::move(arrow));
    }
  };
  addCurves(map.curves, "Residue curves", SeriesColour(1), PlotStyle::Line);
  addCurves(map.boundaries, "Distillation boundaries", SeriesColour(4), PlotStyle::HeavyLine);
  bool firstIsotherm = true;
  for (const Isotherm& iso : map.isotherms) {
    const std::string name =
        "Isotherms every " + TitleNumber(map.isothermStep) + " C from " + TitleNumber(iso.temperature) + " C";
    add({firstIsotherm ? name : "", Rgb{150, 150, 150}, PlotStyle::DashedLine, {}, {}}, iso.points);
    firstIsotherm = false;
  }
  bool firstTie = true;
  for (const TieLine& t : map.tieLines) {
    add({firstTie ? "Tie lines (at the bubble point)" : "", SeriesColour(2), PlotStyle::DashedLine, {}, {}},
        {t.a, t.b});
    firstTie = false;
  }
  char text[32];
  for (const SingularPoint& p : map.singular.pure)
    add({s.Cmpds[std::countr_zero(static_cast<unsigned>(p.members)) + 1].Name + " " + Fixed2(p.temperature, text) +
             " C, " + KindName(p),
         SeriesColour(6),
         PlotStyle::Marker,
         {},
         {}},
        {Of(p.x)});
  for (const SingularPoint& p : map.singular.azeotropes)
    add({"Azeotrope " + std::string(Fixed2(p.temperature, text)) + " C, " + KindName(p) +
             (p.heterogeneous ? ", het." : ""),
         SeriesColour(5),
         PlotStyle::Marker,
         {},
         {}},
        {Of(p.x)});
  return g;
}

}  // namespace morvath
