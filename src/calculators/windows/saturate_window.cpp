#include "calculator_windows.h"

namespace morvath {

// Not built yet.
QWidget* CreateSaturateWindow(const CalculatorWindowContext&) { return nullptr; }

}  // namespace morvath
