#include "desktop/windows/boil_pnt_window.h"

#include "desktop/windows/numeric_field.h"

namespace morvath {

BoilPntWindow::BoilPntWindow(const CalculatorWindowContext& context)
    : StandardCalculatorWindow(context, "frmBoilPnt", kBoilPntDesignCaption),
      calc_(context.state, Grid()),
      text2_(AddConditionField("Label17", "Pressure", "Text2", "", "Label18", "mm Hg",
                               &BoilPntCalculator::LeavePressure)) {
  calc_.Bubble.precise = context.preciseBubblePoints;
}

BoilPntInputs BoilPntWindow::Inputs() const {
  BoilPntInputs inputs;
  inputs.pressure = text2_->TextStd();
  inputs.volumes = VolumeFieldTexts();
  return inputs;
}

void BoilPntWindow::Activate() {
  BoilPntInputs inputs = Inputs();
  calc_.Activate(inputs);
  ShowVolumeTexts(inputs.volumes);
  SetConditionText(text2_, inputs.pressure);
  ShowActivatedRows();
}

void BoilPntWindow::Clear() {
  BoilPntInputs inputs = Inputs();
  calc_.Clear(inputs);
  ShowVolumeTexts(inputs.volumes);
}

CalcOutcome BoilPntWindow::RunCalculation() { return calc_.Calculate(Inputs()); }

QWidget* CreateBoilPntWindow(const CalculatorWindowContext& context) { return new BoilPntWindow(context); }

}  // namespace morvath
