#include "calculators/windows/vap_press_window.h"

#include "calculators/windows/numeric_field.h"

namespace morvath {

VapPressWindow::VapPressWindow(const CalculatorWindowContext& context)
    : StandardCalculatorWindow(context, "frmVapPress", kVapPressDesignCaption),
      calc_(context.state, Grid()),
      text2_(AddConditionField("Label17", "Temperature", "Text2", VapPressFields::Defaults().Text2.c_str(),
                               "Label18", "C", QPoint(120, 240), &VapPressCalculator::LeaveText2)) {}

VapPressFields VapPressWindow::Fields() const {
  VapPressFields fields;
  fields.Text2 = text2_->TextStd();
  fields.Text1 = VolumeFieldTexts();
  fields.Check1 = CaptureTicked();
  return fields;
}

void VapPressWindow::Activate() {
  VapPressFields fields = Fields();
  calc_.Activate(fields);
  ShowVolumeTexts(fields.Text1);
  ShowActivatedRows();
}

void VapPressWindow::Clear() {
  VapPressFields fields = Fields();
  calc_.Clear(fields);
  ShowVolumeTexts(fields.Text1);
}

CalcOutcome VapPressWindow::RunCalculation(CaptureTarget* capture) { return calc_.Calculate(Fields(), capture); }

QWidget* CreateVapPressWindow(const CalculatorWindowContext& context) { return new VapPressWindow(context); }

}  // namespace morvath
