#include "calculator_windows.h"

namespace morvath {

// Not built yet.
QWidget* CreateVapPressWindow(const CalculatorWindowContext&) { return nullptr; }

}  // namespace morvath
