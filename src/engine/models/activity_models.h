#pragma once
// The activity models prepared once by "Next >>" for the chosen compounds; the mixture
// state points at this object and CalcGamma calls the model named by ThermoModel.
#include <optional>
#include <string_view>

#include "engine/models/nrtl_model.h"
#include "engine/models/unifac_model.h"

namespace morvath {

enum class ActivityModel { Ideal, Unifac, Nrtl };

// The model a ThermoModel text names: "Ideal", "UNIFAC" or "NRTL", exactly.
std::optional<ActivityModel> ActivityModelNamed(std::string_view name);
// The text captions and workbook cells show for the model.
const char* ActivityModelName(ActivityModel model);

class ActivityModels {
public:
  UnifacModel unifac;
  NrtlModel nrtl;
};

}  // namespace morvath
