#include "calculator_windows.h"

namespace morvath {

// Not built yet.
QWidget* CreateDistillWindow(const CalculatorWindowContext&) { return nullptr; }

}  // namespace morvath
