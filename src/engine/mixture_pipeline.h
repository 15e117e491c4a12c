#pragma once
// The property steps that carry a liquid from its volumes to the vapour in equilibrium
// with it. Each step reads some arrays of the state and writes one; none allocates.
#include "engine/mixture_state.h"

namespace morvath {

// Zeroes the eight per-compound arrays (every index, 0 included).
void ResizeMixtureArrays(MixtureState& s);

void CalcLiqVolFrac(MixtureState& s);
void CalcLiqMolFrac(MixtureState& s);
// Antoine equation in log10, mm Hg and degrees Celsius, at SysTemp.
void CalcPureVapPress(MixtureState& s);
// "Ideal" sets 1, "UNIFAC" and "NRTL" ask the prepared model in s.Models. Any other
// text, or no prepared models, sets Gamma[1..NumCmpds] to NaN and returns false.
// UNIFAC replaces exact zeros of LiqMolFrac by kZeroGuard in place.
bool CalcGamma(MixtureState& s);
// LiqMolFrac x PureVapPress x Gamma; exactly 0 for a compound of no liquid (mole
// fraction 0, or the kZeroGuard UNIFAC leaves in its place).
void CalcPartialPressures(MixtureState& s);
void CalcVapMolFrac(MixtureState& s);
void CalcVapVolFrac(MixtureState& s);

// -1 below the Antoine range of compound i, +1 above it, 0 inside (ends included).
// T in kelvin.
int CheckAntoineRange(const MixtureState& s, int i, double T);

// The number of compounds the steps loop over: NumCmpds, kept inside the fixed capacity
// of the arrays so that a corrupt count cannot write past them.
inline int StepCount(const MixtureState& s) {
  return s.NumCmpds < 0 ? 0 : (s.NumCmpds > kMaxCmpds ? kMaxCmpds : s.NumCmpds);
}

}  // namespace morvath
