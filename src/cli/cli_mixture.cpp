/*
 * Carries out the main window's step from chosen names to a ready mixture: the request goes
 * through RunNextStep, which fills the state and models, and a refusal becomes a CliError.
 */
#include "cli/cli_mixture.h"

#include "calculators/next_step.h"
#include "cli/cli_error.h"

namespace morvath::cli {

void PrepareMixture(CliDatabase& db, const std::vector<std::string>& names, ActivityModel thermoModel,
                    Calculation calcType, PreparedMixture& mixture) {
  NextRequest request;
  request.NumCmpds = static_cast<int>(names.size());
  for (size_t i = 0; i < names.size() && i < request.shownNames.size(); ++i) request.shownNames[i] = names[i];
  request.ThermoModel = thermoModel;
  request.CalcType = calcType;
  const NextOutcome outcome = RunNextStep(request, db.Database(), mixture.state, *mixture.models);
  // The specific message is thrown first; the general one covers a step that opened no calculator
  // and gave none.
  if (outcome.message) throw CliError(kExitRefused, *outcome.message);
  if (!outcome.openCalculator) throw CliError(kExitRefused, "The calculator could not be opened");
}

void SizeArraysAfterShow(PreparedMixture& mixture) { ResizeMixtureArraysAfterShow(mixture.state); }

}  // namespace morvath::cli
