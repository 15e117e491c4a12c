#pragma once
class QApplication;

namespace morvath {

// The desktop's font and palette. Only where the desktop sets no font does Morvath
// choose one: Liberation Sans (or a font of its width) at the default size.
void ApplyMorvathStyle(QApplication& app);

}  // namespace morvath
