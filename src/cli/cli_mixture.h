#pragma once
// "Next >>" for the command line: the chosen compounds copied from the database and
// the model prepared, with the main window's checks and messages.
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_database.h"
#include "engine/mixture_state.h"
#include "engine/models/activity_models.h"

namespace morvath::cli {

struct PreparedMixture {
  MixtureState state;
  std::unique_ptr<ActivityModels> models = std::make_unique<ActivityModels>();
};

// Names in the order given (the same compound may come twice). Throws CliError
// (refused) with the main window's message when the choice or the model set-up is
// refused. The calculator is to be activated next, then SizeArraysAfterShow.
void PrepareMixture(CliDatabase& db, const std::vector<std::string>& names, ActivityModel thermoModel,
                    Calculation calcType, PreparedMixture& mixture);

// The sizing of the mixture arrays that follows the showing of the calculator.
void SizeArraysAfterShow(PreparedMixture& mixture);

}  // namespace morvath::cli
