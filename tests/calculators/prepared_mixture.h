#pragma once
// A mixture state of compounds from the project's tables with its activity model
// prepared, as "Next >>" leaves it for a calculator; and where a test's captures go.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "calculators/capture_target.h"
#include "engine/mixture_state.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"
#include "workbook/results/results_workbook.h"

namespace morvath::test {

class PreparedMixture {
public:
  PreparedMixture(std::initializer_list<std::string> names, ActivityModel model)
      : state(testdata::MakeState(names, ActivityModelName(model))) {
    state.Models = &models;
    std::optional<Refusal> problem;
    if (model == ActivityModel::Unifac)
      problem = models.unifac.SetupUnifac(state.Cmpds, state.NumCmpds, testdata::LoadUnifacSheet());
    if (model == ActivityModel::Nrtl)
      problem = models.nrtl.SetupNrtl(state.Cmpds, state.NumCmpds, testdata::LoadNrtlSheet());
    if (problem) throw std::runtime_error(problem->message);
  }
  PreparedMixture(const PreparedMixture&) = delete;
  PreparedMixture& operator=(const PreparedMixture&) = delete;

  ActivityModels models;
  MixtureState state;
};

// A results window that records nothing.
struct QuietResultsWindow : ResultsApplication {
  void ShowMinimized() override {}
  void SetVisible() override {}
  void SetCaption(const std::string&) override {}
  void ArrangeCascade() override {}
};

// Where the captures of a test go.
struct Captures {
  ResultsWorkbook results;
  QuietResultsWindow window;
  CaptureTarget target{results, window};

  int Sheets() const { return results.ResultsBook() ? results.ResultsBook()->Count() : 0; }
  Worksheet& Last() { return results.ResultsBook()->ByPosition(results.ResultsBook()->Count()); }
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

}  // namespace morvath::test
