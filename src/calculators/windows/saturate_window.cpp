#include "calculators/windows/saturate_window.h"

#include "calculators/windows/numeric_field.h"

namespace morvath {

namespace {

// The vapour pressure window's arrangement, with the temperature row under the pressure
// and the solute's row between the fields and the solvent rows.
StandardPlaces SaturatePlaces() {
  StandardPlaces places;
  places.client = QSize(7545, 4770);
  places.rowY = {1320, 1920, 2280, 2640, 3000, 3360};
  places.liters = QPoint(1800, 1680);
  places.totalCaption = QPoint(1200, 3720);
  places.total = QRect(1800, 3720, 975, 255);
  places.grid = QRect(3000, 1320, 4335, 2655);
  places.buttonsY = 4200;
  return places;
}

}  // namespace

SaturateWindow::SaturateWindow(const CalculatorWindowContext& context)
    : StandardCalculatorWindow(context, "frmSaturate", kSaturateDesignCaption, SaturatePlaces()),
      calc_(context.state, Grid()),
      text2_(AddConditionField("Label17", "Pressure", "Text2", "", "Label18", "mm Hg", QPoint(120, 240),
                               &SaturateCalculator::LeavePressure, true)),
      text3_(AddConditionField("Label4", "Temperature", "Text3", "", "Label5", "C", QPoint(120, 600),
                               &SaturateCalculator::LeaveTemperature, true)) {
  AddLabel("Label7", "Solute", QPoint(120, 1080));
  AddLabel("Label6", "Solvent", QPoint(120, 1680));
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
