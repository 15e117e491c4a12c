#pragma once
// What the boiling point and dew point calculators share: a pressure and the litres of
// each compound read into the state, the lines of a temperature found, and the capture
// with the pressure as its condition.
#include <optional>
#include <string>

#include "calculators/standard_calculator.h"

namespace morvath {

struct PressureVolumesInputs {
  std::string pressure = "760";  // mm Hg
  VolumeTexts volumes{"1", "0", "0", "0", "0", "0"};
  // The fields as activation leaves them.
  static PressureVolumesInputs Defaults() { return {}; }
};

class PressureVolumesCalculator : public StandardCalculator {
public:
  // Volumes 1, 0, 0, 0, 0, 0; results hidden.
  void Clear(PressureVolumesInputs& inputs);

  static std::optional<std::string> LeavePressure(const std::string& text);

  // "System Pressure = " + SysPress as "###0.#" + " mm Hg".
  std::string ConditionLine() const;
  void WriteCapture(Worksheet& sheet) const override;

protected:
  using StandardCalculator::StandardCalculator;

  // Caption with the model (and ", precise" when asked), "Clear", pressure "760", grid
  // layout; results hidden.
  void ActivateFields(PressureVolumesInputs& inputs, bool precise);
  // The refusal of a zero total; else nothing, and the state holds the pressure, the
  // solver's start at 298 K, the volumes and their fractions, the list emptied.
  std::optional<CalcOutcome> TakeInputs(const PressureVolumesInputs& inputs);
  // After a solve that found SysTemp: the Antoine range lines at it, a line for each
  // compound with values not finite, what + " " + SysTemp in C as "####0.00" + " C", the
  // lines of a liquid in two phases, and "OK" when every value is finite and no third
  // liquid would form (the return value).
  bool AppendFoundLines(const std::string& what);
};

}  // namespace morvath
