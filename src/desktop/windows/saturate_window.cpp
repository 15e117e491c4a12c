#include "desktop/windows/saturate_window.h"

#include "desktop/windows/numeric_field.h"

namespace morvath {

namespace {

// The vapour pressure window's arrangement, a little taller: the temperature row under
// the pressure, the solute's row above the solvents', "Liters" over the solvents.
StandardPlaces SaturatePlaces() {
  StandardPlaces places;
  places.client = QSize(7545, 4770);
  places.litersAbove = 1;
  return places;
}

}  // namespace

SaturateWindow::SaturateWindow(const CalculatorWindowContext& context)
    : StandardCalculatorWindow(context, "frmSaturate", kSaturateDesignCaption, SaturatePlaces()),
      calc_(context.state, Grid()),
      text2_(AddConditionField("Label17", "Pressure", "Text2", "", "Label18", "mm Hg",
                               &SaturateCalculator::LeavePressure, true)),
      text3_(AddConditionField("Label4", "Temperature", "Text3", "", "Label5", "°C",
                               &SaturateCalculator::LeaveTemperature, true)) {
  AddRowHeading("Label7", "Solute", 0);
  AddRowHeading("Label6", "Solvent", 1);
  // The solute has no volume field; its hidden field holds "0" so the total is the solvent's.
  text1_[0]->SetTextStd("0");
}

SaturateInputs SaturateWindow::Inputs() const {
  SaturateInputs inputs;
  inputs.pressure = text2_->TextStd();
  inputs.temperature = text3_->TextStd();
  inputs.volumes = VolumeFieldTexts();
  return inputs;
}

void SaturateWindow::Activate() {
  SaturateInputs inputs = Inputs();
  calc_.Activate(inputs);
  ShowVolumeTexts(inputs.volumes);
  SetConditionText(text2_, inputs.pressure);
  SetConditionText(text3_, inputs.temperature);
  ShowActivatedRows();
}

void SaturateWindow::Clear() {
  SaturateInputs inputs = Inputs();
  calc_.Clear(inputs);
  ShowVolumeTexts(inputs.volumes);
}

CalcOutcome SaturateWindow::RunCalculation() { return calc_.Calculate(Inputs()); }

QWidget* CreateSaturateWindow(const CalculatorWindowContext& context) { return new SaturateWindow(context); }

}  // namespace morvath
