#pragma once
// The boiling point calculation: the bubble temperature of a liquid of given volumes at
// a given pressure, and the composition of the first vapour.
#include "calculators/pressure_volumes_calculator.h"
#include "engine/equilibrium/bubble_point.h"

namespace morvath {

using BoilPntInputs = PressureVolumesInputs;

inline constexpr const char* kBoilPntDesignCaption = "Boiling Point Calculator";
inline constexpr const char* kBoilPntTitle = "Boiling Point Calculator ";

class BoilPntCalculator : public PressureVolumesCalculator {
public:
  // The state holds the compounds, the model and its prepared set-up.
  BoilPntCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", pressure "760", grid layout; results hidden.
  void Activate(BoilPntInputs& inputs) { ActivateFields(inputs, Bubble.precise); }

  // Refuses a zero total, then solves the bubble point from 298 K at the pressure, lists
  // the warnings and "Boiling Point" and fills the grid. A solve that does not converge
  // is listed; the grid then shows the liquid only.
  CalcOutcome Calculate(const BoilPntInputs& inputs);

  // The last solve's result.
  const BubbleResult& Solve() const { return solve_; }
  // What the last solve left known: without a bubble point, the liquid alone.
  GridShows Known() const { return solve_.converged() ? GridShows::Everything : GridShows::LiquidOnly; }

  BubbleOptions Bubble;

private:
  BubbleResult solve_;
};

}  // namespace morvath
