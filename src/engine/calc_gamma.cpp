#include "engine/activity_models.h"
#include "engine/mixture_pipeline.h"

namespace morvath {

// The match is exact, letter case included: "unifac" gives nullopt, and CalcGamma then returns
// false.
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

void CalcGamma(MixtureState& s) {
  if (s.ThermoModel == "Ideal") {
    const int n = StepCount(s);
    for (int i = 1; i <= n; ++i) s.Gamma[i] = 1.0;
  } else if (s.ThermoModel == "UNIFAC") {
    if (s.Models) s.Models->unifac.UnifacGamma(s.LiqMolFrac, s.SysTemp, s.Gamma);
  } else if (s.ThermoModel == "NRTL") {
    if (s.Models) s.Models->nrtl.NrtlGamma(s.LiqMolFrac, s.SysTemp, s.Gamma);
  }
}

}  // namespace morvath
