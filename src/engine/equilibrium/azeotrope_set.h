#pragma once
// Every azeotrope of a mixture of 2-6 compounds at one pressure, of the whole mixture
// and of each of its subsets, and the kind of each as a singular point of the residue
// curve field dx/dxi = x - y (the pure compounds classified too).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mixture_state.h"

namespace morvath {

// Every azeotrope found has |y_i - x_i| at most this for every compound.
constexpr double kAzeotropeTolerance = 1e-9;

// Of the residue curves near the point, as the still's temperature rises: all end
// there (stable node), all leave it (unstable node), or some come and others go.
enum class SingularKind : std::uint8_t { StableNode, UnstableNode, Saddle, Unclassified };

struct SingularPoint {
  int count = 0;               // compounds it holds (1 for a pure compound)
  std::uint8_t members{};      // bit i - 1 set for compound i
  CmpdArray x{};               // mole fractions, 0 for the compounds it lacks
  CmpdArray xVolume{};         // liquid volume fractions
  double temperature = 0;      // boiling temperature, degrees Celsius
  bool heterogeneous = false;  // its liquid splits into two; the vapour is the overall liquid's
  SingularKind kind = SingularKind::Unclassified;
  // The eigenvalues' real parts of the Jacobian of x - y, one per direction of the
  // whole mixture's simplex (NumCmpds - 1 of them), in the order the QR gave them.
  CmpdArray eigenReal{};
  // The Jacobian itself: d(x_j - y_j) along e_m - e_reference, rows j and columns m the
  // compounds other than `reference` in their order (its largest compound).
  int reference = 0;
  std::array<std::array<double, kMaxCmpds - 1>, kMaxCmpds - 1> jacobian{};
  double deviation = 0;  // max_i |y_i - x_i| at its bubble point
};

struct AzeotropeSet {
  std::vector<SingularPoint> pure;        // compound 1..NumCmpds, boiling at the pressure
  std::vector<SingularPoint> azeotropes;  // by subset (fewer compounds first), then temperature
  std::vector<std::string> failures;      // what could not be settled, and why; empty when all was
  std::string refusal;                    // why nothing was computed; empty when it was
  int bubblePoints = 0;                   // bubble points solved on the way
};

// At pressure (mm Hg) for the state's compounds and prepared model. Deterministic: a
// fixed lattice of starts in each subset, each search bounded. Refused (refusal set)
// with fewer than 2 or more than 6 compounds, a compound given twice, a pressure that
// is not a positive number, or no model.
AzeotropeSet FindEveryAzeotrope(const MixtureState& s, double pressure);

// "stable node", "unstable node", "saddle" or "unclassified".
const char* SingularKindText(SingularKind kind);

// Zharov and Serafimov's rule for a ternary map, 2 (N3 - S3) + N2 - S2 + N1, which is 2
// for every consistent map (N nodes, S saddles, by the count of compounds).
int ZharovSerafimovSum(const AzeotropeSet& set);

}  // namespace morvath
