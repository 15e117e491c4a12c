#pragma once
// The activity models prepared once by "Next >>" for the chosen compounds; the mixture
// state points at this object and CalcGamma calls the model named by ThermoModel.
#include "engine/nrtl_model.h"
#include "engine/unifac_model.h"

namespace morvath {

class ActivityModels {
public:
  UnifacModel unifac;
  NrtlModel nrtl;
};

}  // namespace morvath
