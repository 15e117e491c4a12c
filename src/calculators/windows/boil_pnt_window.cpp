#include "calculators/windows/boil_pnt_window.h"

#include "calculators/windows/numeric_field.h"

namespace morvath {

BoilPntWindow::BoilPntWindow(const CalculatorWindowContext& context)
    : StandardCalculatorWindow(context, "frmBoilPnt", kBoilPntDesignCaption),
      calc_(context.state, Grid()),
      text2_(AddConditionField("Label17", "Pressure", "Text2", "", "Label18", "mm Hg", QPoint(120, 240),
                               &BoilPntCalculator::LeaveText2)) {}

BoilPntFields BoilPntWindow::Fields() const {
  BoilPntFields fields;
  fields.Text2 = text2_->TextStd();
  fields.Text1 = VolumeFieldTexts();
  fields.Check1 = CaptureTicked();
  return fields;
}

void BoilPntWindow::Activate() {
  BoilPntFields fields = Fields();
  calc_.Activate(fields);
  ShowVolumeTexts(fields.Text1);
  SetConditionText(text2_, fields.Text2);
  ShowActivatedRows();
}

void BoilPntWindow::Clear() {
  BoilPntFields fields = Fields();
  calc_.Clear(fields);
  ShowVolumeTexts(fields.Text1);
}

CalcOutcome BoilPntWindow::RunCalculation(CaptureTarget* capture) { return calc_.Calculate(Fields(), capture); }

QWidget* CreateBoilPntWindow(const CalculatorWindowContext& context) { return new BoilPntWindow(context); }

}  // namespace morvath
