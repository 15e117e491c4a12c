#include "engine/equilibrium/azeotrope.h"

#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <optional>

namespace morvath {
namespace {

constexpr int kVolumeCol = 3;  // LVF(1)
constexpr int kLiquidMoleCol = 4;
constexpr int kVapourMoleCol = 7;
// Below this |y1 - x1| is rounding, not a side of an azeotrope: a compound paired
// with itself has y1 = x1 everywhere up to the last digits.
constexpr double kNoiseFloor = 1e-9;

struct Failure {
  std::string why;
};

double Excess(const BinaryBubblePoint& p) { return p.y1Mole - p.x1Mole; }

BinaryBubblePoint Solve(const BinaryBubbleAt& bubble, double x1Volume) {
  BinaryBubblePoint p = bubble(x1Volume);
  if (!p.converged) throw Failure{p.message};
  return p;
}

// y1 - x1 falling through zero with rising x1: in a stable liquid the bubble
// temperature has its minimum there and the bubble pressure its maximum (dP/dx1 at one
// temperature has the sign of y1 - x1).
AzeotropeKind KindOf(bool fallingExcess, BinVLEConstant constant) {
  if (constant == BinVLEConstant::Temperature)
    return fallingExcess ? AzeotropeKind::MaximumPressure : AzeotropeKind::MinimumPressure;
  return fallingExcess ? AzeotropeKind::MinimumBoiling : AzeotropeKind::MaximumBoiling;
}

std::optional<Azeotrope> Narrow(const BinaryBubbleAt& bubble, BinVLEConstant constant, double low, double high,
                                std::string& why) {
  try {
    const BinaryBubblePoint atLow = Solve(bubble, low);
    const BinaryBubblePoint atHigh = Solve(bubble, high);
    const double fLow = Excess(atLow), fHigh = Excess(atHigh);
    double root = 0;
    if (fLow == 0.0 || fHigh == 0.0) {
      root = fLow == 0.0 ? low : high;
    } else if ((fLow > 0.0) == (fHigh > 0.0)) {
      why = "y1 - x1 keeps its sign between the refined bubble points";
      return std::nullopt;
    } else {
      std::uintmax_t iterations = 200;
      const auto f = [&bubble](double v) { return Excess(Solve(bubble, v)); };
      const auto bracket = boost::math::tools::toms748_solve(f, low, high, fLow, fHigh,
                                                             boost::math::tools::eps_tolerance<double>(45), iterations);
      root = 0.5 * (bracket.first + bracket.second);
    }
    const BinaryBubblePoint at = Solve(bubble, root);
    Azeotrope a;
    a.kind = KindOf(fLow > 0.0, constant);
    a.x1Mole = at.x1Mole;
    a.x1Volume = at.x1Volume;
    a.temperature = at.temperature;
    a.pressure = at.pressure;
    a.heterogeneous = at.twoLiquids;
    return a;
  } catch (const Failure& f) {
    why = f.why;
  } catch (const std::exception& e) {
    why = e.what();
  }
  return std::nullopt;
}

}  // namespace

const char* KindText(AzeotropeKind kind) {
  switch (kind) {
    case AzeotropeKind::MinimumBoiling: return "minimum-boiling";
    case AzeotropeKind::MaximumBoiling: return "maximum-boiling";
    case AzeotropeKind::MaximumPressure: return "maximum-pressure";
    case AzeotropeKind::MinimumPressure: return "minimum-pressure";
  }
  return "unknown";
}

const char* KindText(const Azeotrope& a) { return a.heterogeneous ? "heterogeneous" : KindText(a.kind); }

AzeotropeSearch FindAzeotropes(const BinVLEData& table, const BinaryBubbleAt& bubble, BinVLEConstant constant) {
  AzeotropeSearch search;
  int previous = 0;  // last interior point with a finite, non-zero y1 - x1
  double previousExcess = 0;
  for (int i = 2; i < BinVLEData::kPoints; ++i) {
    const double excess = table(i, kVapourMoleCol) - table(i, kLiquidMoleCol);
    if (!std::isfinite(excess) || !std::isfinite(table(i, kVolumeCol)) || std::abs(excess) <= kNoiseFloor) continue;
    if (previous != 0 && (excess > 0.0) != (previousExcess > 0.0)) {
      std::string why;
      // A table at a pressure comes from the 0.5 % scheme: near a grid point the refined
      // values may not bracket, so one neighbour on each side is tried next.
      std::optional<Azeotrope> a = Narrow(bubble, constant, table(previous, kVolumeCol), table(i, kVolumeCol), why);
      if (!a && previous > 2 && i < BinVLEData::kPoints - 1)
        a = Narrow(bubble, constant, table(previous - 1, kVolumeCol), table(i + 1, kVolumeCol), why);
      if (a)
        search.found.push_back(*a);
      else
        search.failures.push_back(why);
    }
    previous = i;
    previousExcess = excess;
  }
  return search;
}

}  // namespace morvath
