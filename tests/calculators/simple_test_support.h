#pragma once
// Compounds, prepared mixtures and a results workbook for the tests of the vapour
// pressure, boiling point and saturation calculators.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "activity_models.h"
#include "capture_target.h"
#include "compound_data.h"
#include "grid_model.h"
#include "mixture_pipeline.h"
#include "mixture_state.h"

namespace morvath::simpletest {

// Rows of data/compounds/cmpd-data.tsv: name, MolWt, Density, AntA, AntB, AntC, AntTmin, AntTmax.
inline const CmpdRecord kWater{"Water", 18.015, 0.9982, 7.990737, 1687.537, 230.17, 0.05, 200.05};
inline const CmpdRecord kMethanol{"Methanol", 32.042, 0.7914, 8.077867, 1580.08, 239.5, -10.56, 82.85};
inline const CmpdRecord kAcetone{"Acetone", 58.08, 0.7901, 7.093497, 1197.01, 228.06, -25.77, 77.5};

// A state as "Next >>" leaves it for the "Ideal" model.
inline MixtureState IdealState(std::initializer_list<CmpdRecord> cmpds) {
  MixtureState s;
  s.ThermoModel = "Ideal";
  for (const CmpdRecord& c : cmpds) s.Cmpds[static_cast<size_t>(++s.NumCmpds)] = c;
  ResizeMixtureArrays(s);
  return s;
}

// Compounds of the project's tables with their activity model prepared.
class PreparedMixture {
public:
  PreparedMixture(std::initializer_list<std::string> names, const std::string& model)
      : state(testdata::MakeState(names, model)) {
    state.Models = &models;
    std::string problem;
    if (model == "UNIFAC") problem = models.unifac.SetupUnifac(state.Cmpds, state.NumCmpds, testdata::LoadUnifacSheet());
    if (model == "NRTL") problem = models.nrtl.SetupNrtl(state.Cmpds, state.NumCmpds, testdata::LoadNrtlSheet());
    if (!problem.empty()) throw std::runtime_error(problem);
  }
  PreparedMixture(const PreparedMixture&) = delete;
  PreparedMixture& operator=(const PreparedMixture&) = delete;

  ActivityModels models;
  MixtureState state;
};

struct QuietResultsWindow : ResultsApplication {
  void ShowMinimized() override {}
  void SetVisible() override {}
  void SetCaption(const std::string&) override {}
  void ArrangeCascade() override {}
};

// A results window that cannot be shown, so no results workbook can be made.
struct BrokenResultsWindow : QuietResultsWindow {
  void ShowMinimized() override { throw WorkbookError("the results window cannot be shown"); }
};

// Where the captures of a test go.
struct Captures {
  ResultsWorkbook results;
  QuietResultsWindow window;
  CaptureTarget target{results, window};

  int Sheets() const { return results.ResultsBook() ? results.ResultsBook()->Count() : 0; }
  // The text in a cell of the last worksheet, "" for an empty cell.
  std::string Text(int row, int col) const {
    const Workbook& book = *results.ResultsBook();
    return book.ByPosition(book.Count()).Cell(row, col).text();
  }
  bool Empty(int row, int col) const {
    const Workbook& book = *results.ResultsBook();
    return book.ByPosition(book.Count()).Cell(row, col).isEmpty();
  }
};

// The texts of a grid row, columns 0..8.
inline std::vector<std::string> GridRow(const GridModel& grid, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < grid.Cols(); ++c) texts.push_back(grid.Text(row, c));
  return texts;
}

}  // namespace morvath::simpletest
