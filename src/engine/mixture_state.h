#pragma once
// The one mixture state every calculation works on. Field names follow the program's
// vocabulary; each calculation, test or window owns its own instance.
#include <optional>
#include <string_view>

#include "engine/cmpd_record.h"

namespace morvath {

class ActivityModels;  // the prepared UNIFAC and NRTL models, see activity_models.h

// The activity model of the liquid. Its text is for captions and workbook cells only.
enum class ActivityModel { Ideal, Unifac, Nrtl };

constexpr const char* ModelText(ActivityModel model) {
  switch (model) {
    case ActivityModel::Ideal: return "Ideal";
    case ActivityModel::Unifac: return "UNIFAC";
    case ActivityModel::Nrtl: return "NRTL";
  }
  return "";
}

// The model whose text this is exactly, if any.
constexpr std::optional<ActivityModel> ModelFromText(std::string_view text) {
  for (ActivityModel m : {ActivityModel::Ideal, ActivityModel::Unifac, ActivityModel::Nrtl})
    if (text == ModelText(m)) return m;
  return std::nullopt;
}

// The five calculations of the program.
enum class Calculation { VapPress, BoilPt, BinVLE, Distill, Saturation };

struct MixtureState {
  CmpdList Cmpds{};
  int NumCmpds = 0;
  ActivityModel ThermoModel = ActivityModel::Unifac;
  std::optional<Calculation> CalcType;  // none until one is chosen
  double SysTemp = 0;   // kelvin
  double SysPress = 0;  // mm Hg
  CmpdArray LiqVol{};
  CmpdArray LiqVolFrac{};
  CmpdArray LiqMolFrac{};
  CmpdArray PureVapPress{};
  CmpdArray Gamma{};
  CmpdArray VapPartPress{};
  CmpdArray VapMolFrac{};
  CmpdArray VapVolFrac{};
  // Set by whoever prepared the model; CalcGamma uses it for UNIFAC and NRTL.
  ActivityModels* Models = nullptr;
};

}  // namespace morvath
