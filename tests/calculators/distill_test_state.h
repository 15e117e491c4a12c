#pragma once
// A mixture state of compounds from the project's tables with its activity model
// prepared, as "Next >>" leaves it for a calculator.
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "activity_models.h"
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

}  // namespace morvath::test
