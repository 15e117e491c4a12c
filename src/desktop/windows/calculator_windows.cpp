#include "desktop/windows/calculator_windows.h"

namespace morvath {

QWidget* CreateCalculatorWindow(Calculation calculation, const CalculatorWindowContext& context) {
  switch (calculation) {
    case Calculation::VapPress: return CreateVapPressWindow(context);
    case Calculation::BoilPt: return CreateBoilPntWindow(context);
    case Calculation::BinVLE: return CreateBinVLEWindow(context);
    case Calculation::Distill: return CreateDistillWindow(context);
    case Calculation::Saturation: return CreateSaturateWindow(context);
    case Calculation::DewPt: return CreateDewPntWindow(context);
    case Calculation::TernaryMap: return CreateTernaryMapWindow(context);
  }
  return nullptr;
}

}  // namespace morvath
