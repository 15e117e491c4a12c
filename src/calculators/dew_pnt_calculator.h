#pragma once
// The dew point window without the window: the temperature at which a vapour of given
// composition starts to condense at a given pressure, and the first droplet's composition.
#include "calculators/pressure_volumes_calculator.h"
#include "engine/equilibrium/dew_point.h"

namespace morvath {

// The vapour, as the litres of liquid it condenses to.
using DewPntInputs = PressureVolumesInputs;

inline constexpr const char* kDewPntDesignCaption = "Dew Point Calculator";
inline constexpr const char* kDewPntTitle = "Dew Point Calculator ";

class DewPntCalculator : public PressureVolumesCalculator {
public:
  // The state holds the compounds, the model and its prepared set-up.
  DewPntCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", pressure "760", grid layout; results hidden.
  void Activate(DewPntInputs& inputs) { ActivateFields(inputs, false); }

  // Refuses a zero total, then solves the dew point from 298 K at the pressure, lists
  // the warnings and "Dew Point" and fills the grid. A solve that stops is listed in
  // place of the dew point; the grid then shows the vapour only.
  CalcOutcome Calculate(const DewPntInputs& inputs);

  // The last solve's result.
  const DewResult& Solve() const { return solve_; }
  // What the last solve left known: without a dew point, the vapour alone.
  GridShows Known() const { return solve_.converged() ? GridShows::Everything : GridShows::VapourOnly; }

  DewOptions Dew;

private:
  DewResult solve_;
};

}  // namespace morvath
