#include "calculators/vle_consistency.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

std::string Fixed(double v, int decimals) {
  char text[400];  // room for any double
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

struct AreaPoint {
  double x1 = 0;
  double lnRatio = 0;  // ln(gamma1 / gamma2)
};

}  // namespace

ConsistencyTest HeringtonAreaTest(const MixtureState& state, const MeasuredData& measured) {
  ConsistencyTest test;
  test.name = "Herington area test";
  MixtureState s = state;
  std::vector<AreaPoint> area;
  double tMin = INFINITY;
  double tMax = -INFINITY;
  for (const MeasuredPoint& p : measured.points) {
    if (std::isnan(p.y1) || std::isnan(p.temperature) || p.x1 <= 0 || p.x1 >= 1 || p.y1 <= 0 || p.y1 >= 1) continue;
    s.SysTemp = p.temperature + kKelvinOffset;
    CalcPureVapPress(s);
    const double g1 = p.y1 * s.SysPress / (p.x1 * s.PureVapPress[1]);
    const double g2 = (1 - p.y1) * s.SysPress / ((1 - p.x1) * s.PureVapPress[2]);
    const double r = std::log(g1 / g2);
    if (!std::isfinite(r)) continue;
    area.push_back({p.x1, r});
    tMin = std::min(tMin, s.SysTemp);
    tMax = std::max(tMax, s.SysTemp);
  }
  // The system's temperature range reaches the pure compounds' boiling points (Antoine
  // equation solved for T at the pressure) where the points stop short of them.
  for (int i = 1; i <= 2; ++i) {
    const CmpdRecord& c = state.Cmpds[i];
    const double denominator = c.AntA - std::log10(state.SysPress);
    if (!(denominator > 0) || area.empty()) continue;
    const double boiling = c.AntB / denominator - c.AntC + kKelvinOffset;
    if (!std::isfinite(boiling) || boiling <= 0) continue;
    tMin = std::min(tMin, boiling);
    tMax = std::max(tMax, boiling);
  }
  test.points = static_cast<int>(area.size());
  if (area.size() < 3) {
    test.message = "needs 3 points with x1, y1 and T inside (0, 1), has " + std::to_string(area.size());
    return test;
  }
  std::sort(area.begin(), area.end(), [](const AreaPoint& a, const AreaPoint& b) { return a.x1 < b.x1; });
  double net = 0;
  double total = 0;
  for (std::size_t k = 1; k < area.size(); ++k) {
    const AreaPoint& a = area[k - 1];
    const AreaPoint& b = area[k];
    const double dx = b.x1 - a.x1;
    net += 0.5 * (a.lnRatio + b.lnRatio) * dx;
    if (a.lnRatio * b.lnRatio >= 0) {
      total += 0.5 * std::abs(a.lnRatio + b.lnRatio) * dx;
    } else {
      // The segment crosses zero: the two triangles on either side.
      const double share = a.lnRatio / (a.lnRatio - b.lnRatio);
      total += 0.5 * (std::abs(a.lnRatio) * share + std::abs(b.lnRatio) * (1 - share)) * dx;
    }
  }
  if (!(total > 0)) {
    test.message = "ln(gamma1/gamma2) is zero at every point";
    return test;
  }
  test.tested = true;
  test.d = 100 * std::abs(net) / total;
  test.j = 150 * (tMax - tMin) / tMin;
  test.consistent = test.d - test.j < kHeringtonLimit;
  return test;
}

std::string ConsistencyLine(const ConsistencyTest& test) {
  if (!test.tested) return test.name + " not made: " + test.message;
  const std::string verdict = test.consistent ? "consistent" : "not consistent";
  const std::string count = " (" + std::to_string(test.points) + " points): ";
  if (test.name == "Herington area test") {
    const double dj = test.d - test.j;
    return test.name + ": D = " + Fixed(test.d, 1) + ", J = " + Fixed(test.j, 1) + ", D - J = " + Fixed(dj, 1) +
           (test.consistent ? " < " : " >= ") + Fixed(kHeringtonLimit, 0) + count + verdict;
  }
  return test.name + ": mean |y1 calc - y1 meas| = " + Fixed(test.meanDeltaY1, 4) + (test.consistent ? " <= " : " > ") +
         Fixed(kVanNessLimit, 2) + " with NRTL fitted to P alone" + count + verdict;
}

}  // namespace morvath
