#pragma once
// Azeotropes of a binary at one pressure or at one temperature: where the vapour has
// the liquid's composition, y1 = x1, found between two points of the binary table whose
// y1 - x1 differ in sign.
#include <string>
#include <vector>

#include "engine/equilibrium/binary_bubble.h"
#include "engine/equilibrium/bubble_point.h"

namespace morvath {

// The extreme the azeotrope is: of the boiling temperature at one pressure, of the
// bubble pressure at one temperature. A maximum-pressure azeotrope is the isothermal
// face of a minimum-boiling one.
enum class AzeotropeKind { MinimumBoiling, MaximumBoiling, MaximumPressure, MinimumPressure };

struct Azeotrope {
  double x1Mole = 0;
  double x1Volume = 0;
  double temperature = 0;  // degrees Celsius
  double pressure = 0;     // mm Hg
  AzeotropeKind kind = AzeotropeKind::MinimumBoiling;
  // Its liquid splits into two (its composition lies inside a two-liquid range): the
  // two liquids boil together with a vapour of the overall liquid's composition.
  bool heterogeneous = false;
};

struct AzeotropeSearch {
  std::vector<Azeotrope> found;       // in order of composition
  std::vector<std::string> failures;  // a bracket whose search could not finish, and why
};

// The table's interior points (pure compounds left out) are scanned for sign changes
// of VMF(1) - LMF(1); points that are not finite, or where |y1 - x1| is at most 1e-9
// (rounding), are passed over. Each change is
// confirmed with bubble() at its ends and narrowed by a bracketed root search (TOMS 748)
// on y1 - x1 in the liquid volume fraction. Where y1 - x1 falls through zero with
// rising x1 the mixture boils lowest there (minimum-boiling) or, at one temperature,
// its bubble pressure is highest (maximum-pressure); else the opposite. An azeotrope
// whose liquid splits in bubble() is heterogeneous. constant: what the table's points
// share.
AzeotropeSearch FindAzeotropes(const BinVLEData& table, const BinaryBubbleAt& bubble, BinVLEConstant constant);

// "minimum-boiling", "maximum-boiling", "maximum-pressure" or "minimum-pressure".
const char* KindText(AzeotropeKind kind);
// "heterogeneous" for a heterogeneous azeotrope, else the text of its kind.
const char* KindText(const Azeotrope& a);

}  // namespace morvath
