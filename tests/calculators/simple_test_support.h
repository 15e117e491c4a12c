#pragma once
// Compounds, prepared mixtures, a results workbook and the calculator as its window
// holds it, for the tests of the vapour pressure, boiling point, saturation and binary
// VLE calculators.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calculators/binvle_calculator.h"
#include "calculators/capture_target.h"
#include "calculators/grid_model.h"
#include "calculators/standard_calculator.h"
#include "engine/mixture_pipeline.h"
#include "engine/mixture_state.h"
#include "prepared_mixture.h"

namespace morvath::simpletest {

// Rows of data/compounds/cmpd-data.tsv: name, MolWt, Density, AntA, AntB, AntC, AntTmin, AntTmax.
inline const CmpdRecord kWater{"Water", 18.015, 0.9982, 7.990737, 1687.537, 230.17, 0.05, 200.05};
inline const CmpdRecord kMethanol{"Methanol", 32.042, 0.7914, 8.077867, 1580.08, 239.5, -10.56, 82.85};
inline const CmpdRecord kEthanol{"Ethanol", 46.069, 0.7893, 8.211847, 1648.22, 230.918, 3.35, 96.39};
inline const CmpdRecord kAcetone{"Acetone", 58.08, 0.7901, 7.093497, 1197.01, 228.06, -25.77, 77.5};

// A state as "Next >>" leaves it for the "Ideal" model.
inline MixtureState IdealState(std::initializer_list<CmpdRecord> cmpds) {
  MixtureState s;
  s.ThermoModel = "Ideal";
  for (const CmpdRecord& c : cmpds) s.Cmpds[static_cast<size_t>(++s.NumCmpds)] = c;
  ResizeMixtureArrays(s);
  return s;
}

using test::Captures;
using test::PreparedMixture;
using test::QuietResultsWindow;

// A results window that cannot be shown, so no results workbook can be made.
struct BrokenResultsWindow : QuietResultsWindow {
  void ShowMinimized() override { throw WorkbookError("the results window cannot be shown"); }
};

// A calculation's outcome and, when the window captured it, how the capture went.
template <class Outcome>
struct Calculated : Outcome {
  std::optional<CaptureReport> capture;
};

inline bool Refused(const CalcOutcome& outcome) { return outcome.refusal.has_value(); }
inline bool Refused(const BinVLEOutcome&) { return false; }

// A calculator with the state, grid and inputs its window holds, activated as the
// window's opening does. Calculate runs "Calculate" as the window does: the
// calculation, then with a target and the capture box ticked, the capture.
template <class Calculator, class Inputs>
struct CalculatorWindow {
  explicit CalculatorWindow(MixtureState s) : state(std::move(s)), calc(state, grid) { calc.Activate(inputs); }
  auto Calculate(CaptureTarget* target = nullptr) {
    Calculated<decltype(calc.Calculate(inputs))> out{calc.Calculate(inputs), std::nullopt};
    if (target != nullptr && capture && !Refused(out)) out.capture = calc.Capture(*target);
    return out;
  }

  MixtureState state;
  GridModel grid;
  Inputs inputs = Inputs::Defaults();
  bool capture = true;  // "Capture Calculation"
  Calculator calc;
};

// The texts of a grid row, columns 0..8.
inline std::vector<std::string> GridRow(const GridModel& grid, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < grid.Cols(); ++c) texts.push_back(grid.Text(row, c));
  return texts;
}

}  // namespace morvath::simpletest
