#pragma once
// The one mixture state every calculation works on. Field names follow the program's
// vocabulary; each calculation, test or window owns its own instance.
#include <optional>
#include <string>

#include "engine/cmpd_record.h"

namespace morvath {

class ActivityModels;  // the prepared UNIFAC and NRTL models, see activity_models.h

// The calculations of the program: the six of old and the residue curve map of three.
enum class Calculation { VapPress, BoilPt, BinVLE, Distill, Saturation, DewPt, TernaryMap };

struct MixtureState {
  CmpdList Cmpds{};
  int NumCmpds = 0;
  std::string ThermoModel = "UNIFAC";
  std::optional<Calculation> CalcType;  // none until one is chosen
  double SysTemp = 0;                   // kelvin
  double SysPress = 0;                  // mm Hg
  CmpdArray LiqVol{};
  CmpdArray LiqVolFrac{};
  CmpdArray LiqMolFrac{};
  CmpdArray PureVapPress{};
  CmpdArray Gamma{};
  CmpdArray VapPartPress{};
  CmpdArray VapMolFrac{};
  CmpdArray VapVolFrac{};
  // Set by whoever prepared the model; CalcGamma uses it for "UNIFAC" and "NRTL".
  ActivityModels* Models = nullptr;
};

}  // namespace morvath
