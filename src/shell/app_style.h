#pragma once
class QApplication;

namespace morvath {

// The look every window is laid out for: a small sans-serif font at which each caption
// fits the control sizes the windows use.
void ApplyMorvathStyle(QApplication& app);

}  // namespace morvath
