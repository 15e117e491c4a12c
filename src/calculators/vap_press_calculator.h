#pragma once
// frmVapPress without the window: the total vapour pressure over a liquid of given
// volumes at a given temperature, and the vapour's composition.
#include <optional>
#include <string>

#include "calculators/standard_calculator.h"

namespace morvath {

struct VapPressFields {
  std::string Text2 = "25";  // temperature, C
  VolumeTexts Text1{"1", "0", "0", "0", "0", "0"};
  bool Check1 = true;  // "Capture Calculation"
  // The fields as a newly opened window shows them.
  static VapPressFields Defaults() { return {}; }
};

inline constexpr const char* kVapPressDesignCaption = "Vapor Pressure Calculator";
inline constexpr const char* kVapPressTitle = "Vapor Pressure Calculator ";

class VapPressCalculator : public StandardCalculator {
public:
  // The state holds the compounds, the model and its prepared set-up.
  VapPressCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", grid layout; the temperature keeps its text.
  void Activate(VapPressFields& fields);
  // Volumes 1, 0, 0, 0, 0, 0; results hidden.
  void Clear(VapPressFields& fields);

  static std::optional<std::string> LeaveText2(const std::string& text);

  // Hides the grid, refuses a zero total, then the pipeline at the temperature, the
  // warnings and "Total Pressure", the grid and the capture. SysPress takes the total.
  CalcOutcome Calculate(const VapPressFields& fields, CaptureTarget* capture);

  // "Temperature = " + the temperature as "###0.#" + " C".
  std::string ConditionLine() const;
  void CaptureCalc(Worksheet& sheet) const override;
};

}  // namespace morvath
