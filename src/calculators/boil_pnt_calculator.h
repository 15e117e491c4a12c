#pragma once
// frmBoilPnt without the window: the bubble temperature of a liquid of given volumes at
// a given pressure, and the composition of the first vapour.
#include <optional>
#include <string>

#include "calculators/standard_calculator.h"
#include "engine/bubble_point.h"

namespace morvath {

struct BoilPntInputs {
  std::string pressure = "760";  // mm Hg
  VolumeTexts volumes{"1", "0", "0", "0", "0", "0"};
  // The fields as activation leaves them.
  static BoilPntInputs Defaults() { return {}; }
};

inline constexpr const char* kBoilPntDesignCaption = "Boiling Point Calculator";
inline constexpr const char* kBoilPntTitle = "Boiling Point Calculator ";

class BoilPntCalculator : public StandardCalculator {
public:
  // The state holds the compounds, the model and its prepared set-up.
  BoilPntCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", pressure "760", grid layout; results hidden.
  void Activate(BoilPntInputs& inputs);
  // Volumes 1, 0, 0, 0, 0, 0; results hidden.
  void Clear(BoilPntInputs& inputs);

  static std::optional<std::string> LeavePressure(const std::string& text);

  // Refuses a zero total, then solves the bubble point from 298 K at the pressure, lists
  // the warnings and "Boiling Point" and fills the grid. A solve that does not converge
  // is listed; the grid then shows the liquid only.
  CalcOutcome Calculate(const BoilPntInputs& inputs);

  // The last solve's result.
  const BubbleResult& Solve() const { return solve_; }

  // "System Pressure = " + SysPress as "###0.#" + " mm Hg".
  std::string ConditionLine() const;
  void WriteCapture(Worksheet& sheet) const override;

  BubbleOptions Bubble;

private:
  BubbleResult solve_;
};

}  // namespace morvath
