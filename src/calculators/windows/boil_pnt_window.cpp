#include "calculator_windows.h"

namespace morvath {

// Not built yet.
QWidget* CreateBoilPntWindow(const CalculatorWindowContext&) { return nullptr; }

}  // namespace morvath
