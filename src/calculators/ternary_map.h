#pragma once
// The residue curve map of three compounds at a pressure: the azeotropes and pure
// compounds with their kinds, residue curves from a spread of starting liquids, the
// distillation boundaries from the saddles and the tie lines of the two-liquid region.
#include <array>
#include <string>
#include <vector>

#include <optional>

#include "calculators/azeotrope_list.h"
#include "calculators/capture_target.h"
#include "calculators/plot_data.h"
#include "engine/equilibrium/azeotrope_set.h"
#include "engine/mixture_state.h"

namespace morvath {

struct MapPoint {
  std::array<double, 3> x{};  // mole fractions of compounds 1, 2, 3
  double temperature = 0;     // bubble temperature, C
};

// In order of rising temperature, the still's liquid as it boils away.
struct ResidueCurve {
  std::vector<MapPoint> points;
};

// The two liquids of a liquid that splits at its bubble point, and that temperature.
struct TieLine {
  std::array<double, 3> a{}, b{};
  double temperature = 0;
};

// A line of equal bubble temperature across the triangle.
struct Isotherm {
  double temperature = 0;  // C
  std::vector<std::array<double, 3>> points;
};

struct TernaryMap {
  AzeotropeSet singular;
  std::vector<ResidueCurve> curves;
  std::vector<ResidueCurve> boundaries;  // separatrices: from each saddle along its eigenvectors
  std::vector<TieLine> tieLines;
  std::vector<Isotherm> isotherms;    // only after AddIsotherms
  double isothermStep = 0;            // K between them
  std::vector<std::string> failures;  // curves cut short by a bubble point not found
  int bubblePoints = 0;
  // Points near the plait point whose two liquids did not settle, drawn from the
  // one-liquid bubble point.
  int oneLiquidPoints = 0;
};

// At least `curves` residue curves (the interior points of the smallest lattice of
// 1/m steps that has that many), each integrated forward and backward. Exactly three
// compounds; the refusal of FindEveryAzeotrope otherwise.
TernaryMap ComputeTernaryMap(const MixtureState& s, double pressure, int curves = 40);

// Isotherms of the bubble temperature at round steps (about eight between the lowest
// and highest), traced through a lattice of 1/30 steps by linear interpolation on its
// triangles (marching triangles).
void AddIsotherms(const MixtureState& s, double pressure, TernaryMap& map);

// Cartesian coordinates of the Gibbs triangle: compound 1 at (0, 0), 2 at (1, 0), 3 at
// (1/2, sqrt(3)/2).
void TriangleXY(const std::array<double, 3>& x, double& px, double& py);

// The map as a graph in the triangle's coordinates, compositions by mole or, with
// volumeBasis, by liquid volume.
PlotData TernaryMapPlot(const MixtureState& s, double pressure, const TernaryMap& map, bool volumeBasis);

// The listing of the map's azeotropes with the map's own line ("Residue curves: N,
// distillation boundaries: B, tie lines: L", the one-liquid points near a plait point,
// the failures) before the closing "OK"; caption "Ternary Map (MODEL)".
AzeotropeListing ListTernaryMap(const MixtureState& s, double pressure, const TernaryMap& map);

// The capture: caption, condition and list lines, the table of azeotropes as shown,
// then the heading "Curve, Boundary, x1, x2, x3, Temp" and a row per point of every
// residue curve and boundary (numbered from 1 each; Boundary 0 or 1), at full
// precision. Rows beyond the worksheet's last are left out (Truncated).
CaptureReport CaptureTernaryMap(CaptureTarget& target, const AzeotropeListing& listing, const TernaryMap& map);

// The composition at a point (px, py) of the triangle's plane, when inside it.
std::optional<std::array<double, 3>> TriangleComposition(double px, double py);

// The read-out of a composition in the graph's basis (mole or, with volumeBasis, volume
// fractions): "x1 = 0.2707, x2 = 0.1939, x3 = 0.5355, T = 63.97 C", T the bubble
// temperature at the pressure ("T not found" when it was not).
std::string MapReadOut(const MixtureState& s, double pressure, const std::array<double, 3>& x, bool volumeBasis);

}  // namespace morvath
