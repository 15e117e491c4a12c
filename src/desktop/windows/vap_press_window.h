#pragma once
// The vapour pressure window: the total vapour pressure over a liquid of given volumes at a temperature.
#include "calculators/vap_press_calculator.h"
#include "desktop/windows/standard_calculator_window.h"

namespace morvath {

class VapPressWindow : public StandardCalculatorWindow {
  Q_OBJECT
public:
  explicit VapPressWindow(const CalculatorWindowContext& context);

protected:
  StandardCalculator& Calculator() override { return calc_; }
  void Activate() override;
  void Clear() override;
  CalcOutcome RunCalculation() override;

private:
  VapPressInputs Inputs() const;

  VapPressCalculator calc_;
  NumericField* text2_;
};

}  // namespace morvath
