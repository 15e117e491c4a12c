#include "calculators/dew_pnt_calculator.h"

#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"

namespace morvath {

DewPntCalculator::DewPntCalculator(MixtureState& state, GridModel& grid)
    : PressureVolumesCalculator(state, grid, kDewPntDesignCaption, kDewPntTitle, 0) {
  volumeColumn_ = VolumeColumn::Vapour;
}

CalcOutcome DewPntCalculator::Calculate(const DewPntInputs& inputs) {
  if (std::optional<CalcOutcome> refused = TakeInputs(inputs)) return *refused;
  // The litres entered are the vapour's condensate: their fractions are the vapour's.
  state_.VapVolFrac = state_.LiqVolFrac;
  solve_ = SolveDewTemp(state_, Dew);
  split_ = {};  // the droplet is one stable liquid

  lines_ = ModelWarningLines(state_);
  bool complete = false;
  if (solve_.converged()) {
    complete = AppendFoundLines("Dew Point");
  } else {
    // Without a dew point there is no temperature to test the ranges at or to show.
    lines_.push_back(std::string("No dew point found for the vapour: ") + DewStopReason(solve_.stop));
    // A guard may stop the solve before the vapour's mole fractions are formed.
    CalcVapMolFracFromVolFrac(state_);
  }

  // Without a dew point only the vapour is known: the volumes entered and its fractions.
  FillGrid(false, Known());
  return Completed(complete);
}

}  // namespace morvath
