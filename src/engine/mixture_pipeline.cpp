#include "engine/mixture_pipeline.h"
#include "engine/units.h"

#include <cmath>

namespace morvath {

void ResizeMixtureArrays(MixtureState& s) {
  for (CmpdArray* a : {&s.LiqVol, &s.LiqVolFrac, &s.LiqMolFrac, &s.PureVapPress, &s.Gamma, &s.VapPartPress,
                       &s.VapMolFrac, &s.VapVolFrac})
    a->fill(0.0);
}

void CalcLiqVolFrac(MixtureState& s) {
  const int n = StepCount(s);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum = sum + s.LiqVol[i];
  // Only an exactly zero sum is replaced, so an empty liquid yields zero fractions instead of 0/0.
  if (sum == 0.0) sum = kZeroGuard;
  for (int i = 1; i <= n; ++i) s.LiqVolFrac[i] = s.LiqVol[i] / sum;
}

void CalcLiqMolFrac(MixtureState& s) {
  const int n = StepCount(s);
  // Unlike in CalcLiqVolFrac, the guard stays in the sum for non-empty mixtures too.
  double sum = kZeroGuard;
  for (int i = 1; i <= n; ++i) {
    s.LiqMolFrac[i] = (s.LiqVolFrac[i] * s.Cmpds[i].Density) / s.Cmpds[i].MolWt;
    sum = sum + s.LiqMolFrac[i];
  }
  for (int i = 1; i <= n; ++i) s.LiqMolFrac[i] = s.LiqMolFrac[i] / sum;
}

void CalcPureVapPress(MixtureState& s) {
  const int n = StepCount(s);
  for (int i = 1; i <= n; ++i) {
    const CmpdRecord& c = s.Cmpds[i];
    // With AntA 8, AntB 1500 and a divisor of 250, the exponent is 8 - 6 = 2, giving 100 mm Hg.
    s.PureVapPress[i] = std::pow(10.0, c.AntA - c.AntB / ((c.AntC + s.SysTemp) - kKelvinOffset));
  }
}

void CalcPartialPressures(MixtureState& s) {
  const int n = StepCount(s);
  // A compound of no liquid gives no vapour, however large its activity coefficient: its
  // mole fraction is 0, or the kZeroGuard that UNIFAC put in place of the 0.
  for (int i = 1; i <= n; ++i) {
    const bool none = s.LiqMolFrac[i] == 0.0 || s.LiqMolFrac[i] == kZeroGuard;
    s.VapPartPress[i] = none ? 0.0 : (s.LiqMolFrac[i] * s.PureVapPress[i]) * s.Gamma[i];
  }
}

void CalcVapMolFrac(MixtureState& s) {
  const int n = StepCount(s);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum = sum + s.VapPartPress[i];
  if (sum == 0.0) sum = kZeroGuard;
  for (int i = 1; i <= n; ++i) s.VapMolFrac[i] = s.VapPartPress[i] / sum;
}

void CalcVapVolFrac(MixtureState& s) {
  const int n = StepCount(s);
  double sum = kZeroGuard;
  for (int i = 1; i <= n; ++i) {
    s.VapVolFrac[i] = (s.VapMolFrac[i] * s.Cmpds[i].MolWt) / s.Cmpds[i].Density;
    sum = sum + s.VapVolFrac[i];
  }
  for (int i = 1; i <= n; ++i) s.VapVolFrac[i] = s.VapVolFrac[i] / sum;
}

int CheckAntoineRange(const MixtureState& s, int i, double T) {
  // An index outside the array also returns 0, the same answer as in range.
  if (i < 1 || i > kMaxCmpds) return 0;
  int result = 0;
  const double t = T - kKelvinOffset;
  if (t < s.Cmpds[i].AntTmin) result = -1;
  if (t > s.Cmpds[i].AntTmax) result = +1;
  return result;
}

}  // namespace morvath
