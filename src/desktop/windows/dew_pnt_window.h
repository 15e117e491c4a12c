#pragma once
// The dew point window: the dew temperature of a vapour, given as condensed litres, at a pressure.
#include "calculators/dew_pnt_calculator.h"
#include "desktop/windows/standard_calculator_window.h"

namespace morvath {

class DewPntWindow : public StandardCalculatorWindow {
  Q_OBJECT
public:
  explicit DewPntWindow(const CalculatorWindowContext& context);

protected:
  StandardCalculator& Calculator() override { return calc_; }
  void Activate() override;
  void Clear() override;
  CalcOutcome RunCalculation() override;

private:
  DewPntInputs Inputs() const;

  DewPntCalculator calc_;
  NumericField* text2_;
};

}  // namespace morvath
