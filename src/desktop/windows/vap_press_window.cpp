#include "desktop/windows/vap_press_window.h"

#include "desktop/windows/numeric_field.h"

namespace morvath {

VapPressWindow::VapPressWindow(const CalculatorWindowContext& context)
    : StandardCalculatorWindow(context, "frmVapPress", kVapPressDesignCaption),
      calc_(context.state, Grid()),
      text2_(AddConditionField("Label17", "Temperature", "Text2", VapPressInputs::Defaults().temperature.c_str(),
                               "Label18", "°C", &VapPressCalculator::LeaveTemperature)) {}

VapPressInputs VapPressWindow::Inputs() const {
  VapPressInputs inputs;
  inputs.temperature = text2_->TextStd();
  inputs.volumes = VolumeFieldTexts();
  return inputs;
}

void VapPressWindow::Activate() {
  VapPressInputs inputs = Inputs();
  calc_.Activate(inputs);
  ShowVolumeTexts(inputs.volumes);
  ShowActivatedRows();
}

void VapPressWindow::Clear() {
  VapPressInputs inputs = Inputs();
  calc_.Clear(inputs);
  ShowVolumeTexts(inputs.volumes);
}

CalcOutcome VapPressWindow::RunCalculation() { return calc_.Calculate(Inputs()); }

QWidget* CreateVapPressWindow(const CalculatorWindowContext& context) { return new VapPressWindow(context); }

}  // namespace morvath
