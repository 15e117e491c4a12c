#pragma once
// Thermodynamic consistency of measured binary points: Herington's area test for points
// at one pressure; at one temperature van Ness's point test, which FitNrtl runs.
#include <string>
#include <vector>

#include "calculators/measured_data.h"
#include "engine/mixture_state.h"

namespace morvath {

struct ConsistencyTest {
  std::string name;     // "Herington area test" or "van Ness point test"
  bool tested = false;  // false: too few usable points, see message
  bool consistent = false;
  int points = 0;
  // Herington: D and J in per cent; van Ness: the mean |y1 calc - y1 meas| and its limit.
  double d = 0;
  double j = 0;
  double meanDeltaY1 = 0;
  std::string message;  // why not tested
};

inline constexpr double kHeringtonLimit = 10.0;  // D - J below it: consistent
inline constexpr double kVanNessLimit = 0.01;    // mean |delta y1| below it: consistent

// Herington (J. Inst. Petrol. 37, 457, 1951) on the points with x1, y1 and T inside
// (0, 1): gamma_i = y_i P / (x_i Psat_i(T)) (Antoine equation of the state's compounds),
// D = 100 |integral ln(g1/g2) dx1| / integral |ln(g1/g2)| dx1 by trapezoids over the
// measured x1, J = 150 (Tmax - Tmin) / Tmin in kelvin over the measured temperatures and
// the pure compounds' boiling points at SysPress; consistent when D - J < 10.
// state: the two compounds and SysPress.
ConsistencyTest HeringtonAreaTest(const MixtureState& state, const MeasuredData& measured);

// "Herington area test: D = 8.4, J = 9.4, D - J = -1.0 < 10 (15 points): consistent",
// and so on; a test not made says why.
std::string ConsistencyLine(const ConsistencyTest& test);

}  // namespace morvath
