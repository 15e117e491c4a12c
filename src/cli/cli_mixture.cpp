#include "cli_mixture.h"

#include <array>

#include "cli_error.h"
#include "compound_rows.h"
#include "mixture_pipeline.h"

namespace morvath::cli {

void PrepareMixture(CliDatabase& db, const std::vector<std::string>& names, const std::string& thermoModel,
                    const std::string& calcType, PreparedMixture& mixture) {
  if (names.empty() || names.size() > static_cast<size_t>(kMaxCmpds))
    throw CliError(kExitUsage, "Give 1 to " + std::to_string(kMaxCmpds) + " compounds");
  MixtureState& s = mixture.state;
  const int n = static_cast<int>(names.size());
  std::array<std::string, kMaxCmpds> shown{};
  for (int i = 0; i < n; ++i) shown[i] = names[i];
  const CompoundDatabase& database = db.Database();
  const std::string refused = BuildSelectedCompounds(database.CmpdSheet, shown, n, s.Cmpds);
  if (!refused.empty()) throw CliError(kExitRefused, refused);
  std::string setup;
  if (thermoModel == "UNIFAC") setup = mixture.models->unifac.SetupUnifac(s.Cmpds, n, database.UnifacSheet);
  if (thermoModel == "NRTL") setup = mixture.models->nrtl.SetupNrtl(s.Cmpds, n, database.NrtlSheet);
  if (!setup.empty()) throw CliError(kExitRefused, setup);
  s.NumCmpds = n;
  s.ThermoModel = thermoModel;
  s.CalcType = calcType;
  s.Models = mixture.models.get();
  ResizeMixtureArrays(s);
}

}  // namespace morvath::cli
