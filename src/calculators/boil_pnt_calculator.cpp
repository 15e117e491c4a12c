#include "calculators/boil_pnt_calculator.h"

#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"

namespace morvath {

BoilPntCalculator::BoilPntCalculator(MixtureState& state, GridModel& grid)
    : PressureVolumesCalculator(state, grid, kBoilPntDesignCaption, kBoilPntTitle, 0) {}

CalcOutcome BoilPntCalculator::Calculate(const BoilPntInputs& inputs) {
  if (std::optional<CalcOutcome> refused = TakeInputs(inputs)) return *refused;
  solve_ = SolveBubbleTemp(state_, Bubble);
  split_ = solve_.converged() ? solve_.split : LiquidSplit{};
  // A solve stopped early may not have reached the liquid's mole fractions.
  if (!solve_.converged()) CalcLiqMolFrac(state_);

  lines_ = ModelWarningLines(state_);
  bool complete = false;
  if (solve_.converged()) {
    complete = AppendFoundLines("Boiling Point");
  } else {
    // Without a bubble point there is no temperature to test the ranges at or to show.
    AppendNonFiniteLines(kLastLiquidCol);
    lines_.push_back(NotConvergedLine("the liquid", solve_.message));
  }

  FillGrid(false, Known());
  return Completed(complete);
}

}  // namespace morvath
