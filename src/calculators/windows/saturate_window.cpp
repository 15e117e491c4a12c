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
                               &SaturateCalculator::LeaveText2, true)),
      text3_(AddConditionField("Label4", "Temperature", "Text3", "", "Label5", "C", QPoint(120, 600),
                               &SaturateCalculator::LeaveText3, true)) {
  AddLabel("Label7", "Solute", QPoint(120, 1080));
  AddLabel("Label6", "Solvent", QPoint(120, 1680));
  // The solute has no volume field; its hidden field holds "0" so the total is the solvent's.
  text1_[0]->SetTextStd("0");
}

SaturateFields SaturateWindow::Fields() const {
  SaturateFields fields;
  fields.Text2 = text2_->TextStd();
  fields.Text3 = text3_->TextStd();
  fields.Text1 = VolumeFieldTexts();
  fields.Check1 = CaptureTicked();
  return fields;
}

void SaturateWindow::Activate() {
  SaturateFields fields = Fields();
  calc_.Activate(fields);
  ShowVolumeTexts(fields.Text1);
  SetConditionText(text2_, fields.Text2);
  SetConditionText(text3_, fields.Text3);
  ShowActivatedRows();
}

void SaturateWindow::Clear() {
  SaturateFields fields = Fields();
  calc_.Clear(fields);
  ShowVolumeTexts(fields.Text1);
}

CalcOutcome SaturateWindow::RunCalculation(CaptureTarget* capture) { return calc_.Calculate(Fields(), capture); }

QWidget* CreateSaturateWindow(const CalculatorWindowContext& context) { return new SaturateWindow(context); }

}  // namespace morvath
