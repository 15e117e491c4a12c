#pragma once
// The calculator windows, created by "Next >>" for the chosen calculation.
#include <QWidget>
#include <functional>

#include "engine/mixture_state.h"
#include "workbook/results/results_workbook.h"
#include "workbook/ui_ports.h"

namespace morvath {

class CompoundDatabase;

// What every calculator window works with; the main window owns all of it.
struct CalculatorWindowContext {
  MixtureState& state;
  ResultsWorkbook& results;
  ResultsApplication& resultsApp;
  MessageSink& messages;
  // Called after a capture so that the results window shows it.
  std::function<void()> resultsChanged;
  // "Precise bubble points": every bubble point is polished.
  bool preciseBubblePoints = false;
  // The connected database, for the binary window's comparison of models.
  const CompoundDatabase* database = nullptr;
};

// The window of the calculation. The window deletes itself when closed.
QWidget* CreateCalculatorWindow(Calculation calculation, const CalculatorWindowContext& context);

// One factory per window, each beside its window class.
QWidget* CreateVapPressWindow(const CalculatorWindowContext& context);
QWidget* CreateBoilPntWindow(const CalculatorWindowContext& context);
QWidget* CreateDewPntWindow(const CalculatorWindowContext& context);
QWidget* CreateSaturateWindow(const CalculatorWindowContext& context);
QWidget* CreateBinVLEWindow(const CalculatorWindowContext& context);
QWidget* CreateDistillWindow(const CalculatorWindowContext& context);
QWidget* CreateTernaryMapWindow(const CalculatorWindowContext& context);

}  // namespace morvath
