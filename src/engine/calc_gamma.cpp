#include "engine/activity_models.h"
#include "engine/mixture_pipeline.h"

namespace morvath {

void CalcGamma(MixtureState& s) {
  switch (s.ThermoModel) {
    case ActivityModel::Ideal: {
      const int n = StepCount(s);
      for (int i = 1; i <= n; ++i) s.Gamma[i] = 1.0;
      break;
    }
    case ActivityModel::Unifac:
      if (s.Models) s.Models->unifac.UnifacGamma(s.LiqMolFrac, s.SysTemp, s.Gamma);
      break;
    case ActivityModel::Nrtl:
      if (s.Models) s.Models->nrtl.NrtlGamma(s.LiqMolFrac, s.SysTemp, s.Gamma);
      break;
  }
}

}  // namespace morvath
