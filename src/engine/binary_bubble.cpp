#include "engine/binary_bubble.h"

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/bubble_point.h"
#include "engine/mixture_pipeline.h"

namespace morvath {
namespace {

constexpr double kKelvinOffset = 273.15;
constexpr double kStartTemperature = 298.0;  // kelvin, where the binary table starts

// ln(total / SysPress) at temperature T with the activity coefficients of T.
double LogPressureRatio(MixtureState& s, double T) {
  s.SysTemp = T;
  CalcPureVapPress(s);
  CalcGamma(s);
  CalcPartialPressures(s);
  double total = 0.0;
  for (int i = 1; i <= 2; ++i) total += s.VapPartPress[i];
  return std::log(total / s.SysPress);
}

// From the scheme's temperature (within about 0.5 % in pressure) to the root.
bool PolishTemperature(MixtureState& s) {
  const double start = s.SysTemp;
  const double fStart = LogPressureRatio(s, start);
  if (!std::isfinite(fStart)) return false;
  if (fStart == 0.0) return true;
  // The ratio rises with temperature: step away from the start towards the root,
  // doubling the step, until the sign changes.
  const double direction = fStart > 0.0 ? -1.0 : 1.0;
  double other = start;
  double fOther = fStart;
  for (double step = 0.25; (fOther > 0.0) == (fStart > 0.0); step *= 2.0) {
    other = start + direction * step;
    if (!(other > 0.0) || step > 1e4) return false;
    fOther = LogPressureRatio(s, other);
    if (!std::isfinite(fOther)) return false;
  }
  const double low = std::min(start, other), high = std::max(start, other);
  const double fLow = low == start ? fStart : fOther;
  const double fHigh = high == start ? fStart : fOther;
  std::uintmax_t iterations = 200;
  const auto f = [&s](double T) { return LogPressureRatio(s, T); };
  try {
    const auto bracket = boost::math::tools::toms748_solve(f, low, high, fLow, fHigh,
                                                           boost::math::tools::eps_tolerance<double>(42), iterations);
    LogPressureRatio(s, 0.5 * (bracket.first + bracket.second));
  } catch (const std::exception&) {
    return false;
  }
  return std::isfinite(s.SysTemp);
}

}  // namespace

double VolumeFractionFromMole(const MixtureState& s, double x1Mole) {
  // Volumes per mole of mixture: with x1 = 0.5 and MolWt/Density of 50 and 100, v1 = 25 and v2 =
  // 50, giving 1/3.
  const double v1 = x1Mole * s.Cmpds[1].MolWt / s.Cmpds[1].Density;
  const double v2 = (1.0 - x1Mole) * s.Cmpds[2].MolWt / s.Cmpds[2].Density;
  return v1 / (v1 + v2);
}

BinaryBubbleAt PreciseBinaryBubble(const MixtureState& state) {
  auto s = std::make_shared<MixtureState>(state);
  s->SysTemp = kStartTemperature;
  auto lastConverged = std::make_shared<double>(kStartTemperature);
  return [s, lastConverged](double x1Volume) {
    BinaryBubblePoint point;
    s->LiqVolFrac[1] = x1Volume;
    s->LiqVolFrac[2] = 1.0 - x1Volume;
    s->SysTemp = *lastConverged;
    BubbleResult solve = SolveBubbleTemp(*s);
    if (!solve.converged) {
      s->SysTemp = kStartTemperature;
      solve = SolveBubbleTemp(*s);
    }
    if (!solve.converged) {
      point.message = solve.message;
      return point;
    }
    if (!PolishTemperature(*s)) {
      point.message = "Bubble point not found: the temperature could not be refined";
      return point;
    }
    CalcVapMolFrac(*s);
    CalcVapVolFrac(*s);
    *lastConverged = s->SysTemp;
    point.converged = true;
    point.temperature = s->SysTemp - kKelvinOffset;
    point.pressure = s->SysPress;
    point.x1Mole = s->LiqMolFrac[1];
    point.x1Volume = s->LiqVolFrac[1];
    point.y1Mole = s->VapMolFrac[1];
    point.y1Volume = s->VapVolFrac[1];
    return point;
  };
}

}  // namespace morvath
