#include "calculator_windows.h"

namespace morvath {

// Not built yet.
QWidget* CreateBinVLEWindow(const CalculatorWindowContext&) { return nullptr; }

}  // namespace morvath
