#include <limits>

#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"

namespace morvath {

std::optional<ActivityModel> ActivityModelNamed(std::string_view name) {
  if (name == "Ideal") return ActivityModel::Ideal;
  if (name == "UNIFAC") return ActivityModel::Unifac;
  if (name == "NRTL") return ActivityModel::Nrtl;
  return std::nullopt;
}

const char* ActivityModelName(ActivityModel model) {
  switch (model) {
    case ActivityModel::Ideal: return "Ideal";
    case ActivityModel::Unifac: return "UNIFAC";
    case ActivityModel::Nrtl: return "NRTL";
  }
  return "";
}

bool CalcGamma(MixtureState& s) {
  const std::optional<ActivityModel> model = ActivityModelNamed(s.ThermoModel);
  const int n = StepCount(s);
  if (model == ActivityModel::Ideal) {
    for (int i = 1; i <= n; ++i) s.Gamma[i] = 1.0;
    return true;
  }
  if (model && s.Models) {
    if (*model == ActivityModel::Unifac)
      s.Models->unifac.UnifacGamma(s.LiqMolFrac, s.SysTemp, s.Gamma);
    else
      s.Models->nrtl.NrtlGamma(s.LiqMolFrac, s.SysTemp, s.Gamma);
    return true;
  }
  // Coefficients left from another model or mixture would give numbers that look right.
  for (int i = 1; i <= n; ++i) s.Gamma[i] = std::numeric_limits<double>::quiet_NaN();
  return false;
}

}  // namespace morvath
