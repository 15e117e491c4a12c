#pragma once
// The composition ranges of a binary table whose liquid splits into two liquid phases.
#include <vector>

#include "engine/equilibrium/binary_bubble.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/mixture_state.h"

namespace morvath {

class BinVLEData;

// A run of neighbouring table points whose liquids split. Two liquids of a binary at
// a pressure boil with their vapour at one temperature only (three phases, two
// compounds: no freedom left), and at a temperature at one pressure; every point of
// the run shares that temperature, pressure, vapour and pair of liquids, whatever
// its overall composition.
struct LiquidRange {
  double x1Low = 0, x1High = 0;              // mole fractions of compound 1 in the two liquids
  double x1LowVolume = 0, x1HighVolume = 0;  // their liquid volume fractions
  double temperature = 0;                    // degrees Celsius
  double pressure = 0;                       // mm Hg
  double y1Mole = 0, y1Volume = 0;           // the vapour of both liquids
  int firstPoint = 0, lastPoint = 0;         // the table's points inside (1-based)
  // Bubble points of single liquids in the strips between the range's ends and the
  // table's neighbouring points outside it, in order of composition (AddRangeEdges):
  // there the bubble and dew curves run steeply to the range's ends.
  std::vector<BinaryBubblePoint> below, above;
  bool Holds(double x1Mole) const { return x1Mole >= x1Low && x1Mole <= x1High; }
};

// Point `point` of a table split as `split` says, the state at its bubble point: it
// extends the last range when that ends at the point before, else it starts a new one
// with the liquids of `split` and the state's temperature, pressure and vapour.
void AddSplitPoint(std::vector<LiquidRange>& ranges, int point, const LiquidSplit& split, const MixtureState& s);

// Liquids solved beside each range, on either side.
constexpr int kRangeEdgePoints = 12;

// Fills below and above of each range: kRangeEdgePoints liquids evenly spaced in mole
// fraction strictly between the neighbouring table point (when it is solved and holds
// one liquid) and the range's end, each solved by bubble; those not solved are left out.
void AddRangeEdges(std::vector<LiquidRange>& ranges, const BinVLEData& table, const MixtureState& s,
                   const BinaryBubbleAt& bubble);

}  // namespace morvath
