#pragma once
// The boiling point window: the bubble temperature of a liquid of given volumes at a pressure.
#include "calculators/boil_pnt_calculator.h"
#include "desktop/windows/standard_calculator_window.h"

namespace morvath {

class BoilPntWindow : public StandardCalculatorWindow {
  Q_OBJECT
public:
  explicit BoilPntWindow(const CalculatorWindowContext& context);

protected:
  StandardCalculator& Calculator() override { return calc_; }
  void Activate() override;
  void Clear() override;
  CalcOutcome RunCalculation() override;

private:
  BoilPntInputs Inputs() const;

  BoilPntCalculator calc_;
  NumericField* text2_;
};

}  // namespace morvath
