#include "desktop/windows/dew_pnt_window.h"

#include "desktop/windows/numeric_field.h"

namespace morvath {

DewPntWindow::DewPntWindow(const CalculatorWindowContext& context)
    : StandardCalculatorWindow(context, "frmDewPnt", kDewPntDesignCaption),
      calc_(context.state, Grid()),
      text2_(AddConditionField("Label17", "Pressure", "Text2", "", "Label18", "mm Hg",
                               &DewPntCalculator::LeavePressure)) {}

DewPntInputs DewPntWindow::Inputs() const {
  DewPntInputs inputs;
  inputs.pressure = text2_->TextStd();
  inputs.volumes = VolumeFieldTexts();
  return inputs;
}

void DewPntWindow::Activate() {
  DewPntInputs inputs = Inputs();
  calc_.Activate(inputs);
  ShowVolumeTexts(inputs.volumes);
  SetConditionText(text2_, inputs.pressure);
  ShowActivatedRows();
}

void DewPntWindow::Clear() {
  DewPntInputs inputs = Inputs();
  calc_.Clear(inputs);
  ShowVolumeTexts(inputs.volumes);
}

CalcOutcome DewPntWindow::RunCalculation() { return calc_.Calculate(Inputs()); }

QWidget* CreateDewPntWindow(const CalculatorWindowContext& context) { return new DewPntWindow(context); }

}  // namespace morvath
