#pragma once
// The vapour pressure calculation: the total vapour pressure over a liquid of given
// volumes at a given temperature, and the vapour's composition.
#include <optional>
#include <string>

#include "calculators/standard_calculator.h"

namespace morvath {

struct VapPressInputs {
  std::string temperature = "25";  // C
  VolumeTexts volumes{"1", "0", "0", "0", "0", "0"};
  // The fields as a newly opened window shows them.
  static VapPressInputs Defaults() { return {}; }
};

inline constexpr const char* kVapPressDesignCaption = "Vapor Pressure Calculator";
inline constexpr const char* kVapPressTitle = "Vapor Pressure Calculator ";
inline constexpr const char* kTotalNotFinite = "The Total Pressure could not be computed: it is not a finite number";

class VapPressCalculator : public StandardCalculator {
public:
  // The state holds the compounds, the model and its prepared set-up.
  VapPressCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", grid layout; the temperature keeps its text.
  void Activate(VapPressInputs& inputs);
  // Volumes 1, 0, 0, 0, 0, 0; results hidden.
  void Clear(VapPressInputs& inputs);

  static std::optional<std::string> LeaveTemperature(const std::string& text);

  // Hides the grid, refuses a zero total, then the pipeline at the temperature, the
  // warnings and "Total Pressure" and the grid. SysPress takes the total.
  CalcOutcome Calculate(const VapPressInputs& inputs);

  // "Temperature = " + the temperature as "###0.#" + " C".
  std::string ConditionLine() const;
  void WriteCapture(Worksheet& sheet) const override;
};

}  // namespace morvath
