#pragma once
// Long calculations on a worker thread, so that every window keeps painting while the
// calculator that started one waits for it.
#include <QString>
#include <functional>

#include "calculators/work_progress.h"

class QWidget;

namespace morvath {

// The busy cursor for as long as it lives, restored however the work ends.
class BusyCursor {
public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Work that lasts longer than this shows a progress dialog.
inline constexpr int kProgressDelayMs = 500;

// Runs work on a worker thread and returns when it is done. Meanwhile the window takes
// no input (keys, clicks and its closing are refused), the cursor shows busy, and a
// busy progress dialog with label appears once the work has lasted kProgressDelayMs.
// Nothing on the GUI thread may touch what work uses until this returns. An exception
// thrown by work is thrown again here.
// With progress, the dialog shows its steps done of its total and a Cancel button that
// sets its stop; work is to look at it and end early.
void RunWhileBusy(QWidget* window, const QString& label, const std::function<void()>& work,
                  WorkProgress* progress = nullptr);

}  // namespace morvath
