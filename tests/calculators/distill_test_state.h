#pragma once
// A mixture state of compounds from the project's tables with its activity model
// prepared, as "Next >>" leaves it for a calculator.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "activity_models.h"
#include "capture_target.h"
#include "distill_calculator.h"
#include "compound_data.h"
#include "mixture_state.h"

namespace morvath::test {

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

// The results workbook of a capture test and a results window that records nothing.
struct NoResultsWindow : ResultsApplication {
  void ShowMinimized() override {}
  void SetVisible() override {}
  void SetCaption(const std::string&) override {}
  void ArrangeCascade() override {}
};

struct TestCapture {
  ResultsWorkbook results;
  NoResultsWindow window;
  CaptureTarget target{results, window};
  Worksheet& Last() { return results.ResultsBook()->ByPosition(results.ResultsBook()->Count()); }
};

// Types the initial charge and the final total of a shot as the user would.
inline void TypeShot(DistillCalculator& calc, int k, std::initializer_list<const char*> volumes, const char* finalTotal) {
  int i = 0;
  const DistillField row = k == 0 ? DistillField::Text2 : static_cast<DistillField>(static_cast<int>(DistillField::Text3) + k - 1);
  for (const char* v : volumes) calc.SetText(row, i++, v);
  calc.SetText(DistillField::Text7, k, finalTotal);
}

}  // namespace morvath::test
