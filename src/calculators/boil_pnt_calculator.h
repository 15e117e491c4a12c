#pragma once
// frmBoilPnt without the window: the bubble temperature of a liquid of given volumes at
// a given pressure, and the composition of the first vapour.
#include <optional>
#include <string>

#include "calculators/standard_calculator.h"
#include "engine/bubble_point.h"

namespace morvath {

struct BoilPntFields {
  std::string Text2 = "760";  // pressure, mm Hg
  VolumeTexts Text1{"1", "0", "0", "0", "0", "0"};
  bool Check1 = true;  // "Capture Calculation"
  // The fields as activation leaves them.
  static BoilPntFields Defaults() { return {}; }
};

inline constexpr const char* kBoilPntDesignCaption = "Boiling Point Calculator";
inline constexpr const char* kBoilPntTitle = "Boiling Point Calculator ";

class BoilPntCalculator : public StandardCalculator {
public:
  // The state holds the compounds, the model and its prepared set-up.
  BoilPntCalculator(MixtureState& state, GridModel& grid);

  // Caption with the model, "Clear", pressure "760", grid layout; results hidden.
  void Activate(BoilPntFields& fields);
  // Volumes 1, 0, 0, 0, 0, 0; results hidden.
  void Clear(BoilPntFields& fields);

  static std::optional<std::string> LeaveText2(const std::string& text);

  // Refuses a zero total, then solves the bubble point from 298 K at the pressure, lists
  // the warnings and "Boiling Point", fills the grid and captures. A solve that does not
  // converge is listed; the grid then shows the liquid only.
  CalcOutcome Calculate(const BoilPntFields& fields, CaptureTarget* capture);

  // The last solve's result.
  const BubbleResult& Solve() const { return solve_; }

  // "System Pressure = " + SysPress as "###0.#" + " mm Hg".
  std::string ConditionLine() const;
  void CaptureCalc(Worksheet& sheet) const override;

  BubbleOptions Bubble;

private:
  BubbleResult solve_;
};

}  // namespace morvath
