#pragma once
// "Next >>" for the command line: the chosen compounds copied from the database, the
// model prepared, the mixture arrays sized.
#include <memory>
#include <string>
#include <vector>

#include "activity_models.h"
#include "cli_database.h"
#include "mixture_state.h"

namespace morvath::cli {

struct PreparedMixture {
  MixtureState state;
  std::unique_ptr<ActivityModels> models = std::make_unique<ActivityModels>();
};

// Names in the order given (the same compound may come twice). Throws CliError
// (refused) with the main window's message when a compound or the model set-up is
// refused.
void PrepareMixture(CliDatabase& db, const std::vector<std::string>& names, const std::string& thermoModel,
                    const std::string& calcType, PreparedMixture& mixture);

}  // namespace morvath::cli
