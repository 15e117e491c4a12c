#pragma once
// The saturation window: how much of the first compound (the solute) a solvent of the others takes
// up at a temperature and pressure before the solution boils.
#include "calculators/saturate_calculator.h"
#include "desktop/windows/standard_calculator_window.h"

namespace morvath {

class SaturateWindow : public StandardCalculatorWindow {
  Q_OBJECT
public:
  explicit SaturateWindow(const CalculatorWindowContext& context);

protected:
  StandardCalculator& Calculator() override { return calc_; }
  void Activate() override;
  void Clear() override;
  CalcOutcome RunCalculation() override;

private:
  SaturateInputs Inputs() const;

  SaturateCalculator calc_;
  NumericField* text2_;
  NumericField* text3_;
};

}  // namespace morvath
