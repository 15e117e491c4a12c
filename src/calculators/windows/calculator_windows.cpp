#include "calculators/windows/calculator_windows.h"

namespace morvath {

QWidget* CreateCalculatorWindow(const std::string& CalcType, const CalculatorWindowContext& context) {
  if (CalcType == "VapPress") return CreateVapPressWindow(context);
  if (CalcType == "BoilPt") return CreateBoilPntWindow(context);
  if (CalcType == "BinVLE") return CreateBinVLEWindow(context);
  if (CalcType == "Distill") return CreateDistillWindow(context);
  if (CalcType == "Saturation") return CreateSaturateWindow(context);
  return nullptr;
}

}  // namespace morvath
