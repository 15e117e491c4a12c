#include "calculators/next_step.h"

#include "engine/mixture_pipeline.h"
#include "workbook/database/compound_database.h"
#include "workbook/database/compound_rows.h"

namespace morvath {

// Only the chosen model's member of models is set up; the other is left as it was.
std::optional<Refusal> SetupActivityModel(ActivityModel model, const CmpdList& cmpds, int numCmpds,
                                          const CellTable& unifacSheet, const CellTable& nrtlSheet,
                                          ActivityModels& models) {
  switch (model) {
    case ActivityModel::Ideal: break;
    case ActivityModel::Unifac: return models.unifac.SetupUnifac(cmpds, numCmpds, unifacSheet);
    case ActivityModel::Nrtl: return models.nrtl.SetupNrtl(cmpds, numCmpds, nrtlSheet);
  }
  return std::nullopt;
}

NextOutcome RunNextStep(const NextRequest& request, const DatabaseTables& tables, MixtureState& state,
                        ActivityModels& models) {
  NextOutcome outcome;
  // The window enables "Next >>" only for 1..6 compounds; a script may ask for anything.
  if (request.NumCmpds < 1 || request.NumCmpds > kMaxCmpds) {
    outcome.message = kCompoundCountMessage;
    return outcome;
  }
  if (request.shownNames[0].empty()) {
    outcome.message = kNoDatabaseMessage;
    return outcome;
  }
  if (request.binarySelectedWhileDisabled) {
    state.CalcType.reset();
    outcome.deselectBinary = true;
    outcome.message = kNotBinaryMessage;
    return outcome;
  }
  if (request.ternarySelectedWhileDisabled) {
    state.CalcType.reset();
    outcome.deselectTernary = true;
    outcome.message = kNotTernaryMessage;
    return outcome;
  }
  if (!request.CalcType) {
    outcome.message = kNoCalculationMessage;
    return outcome;
  }

  state.NumCmpds = request.NumCmpds;
  state.ThermoModel = ActivityModelName(request.ThermoModel);
  state.CalcType = request.CalcType;
  std::optional<Refusal> refusal =
      BuildSelectedCompounds(tables.CmpdSheet, request.shownNames, state.NumCmpds, state.Cmpds);
  if (!refusal)
    refusal = SetupActivityModel(request.ThermoModel, state.Cmpds, state.NumCmpds, tables.UnifacSheet, tables.NrtlSheet,
                                 models);
  if (refusal) {
    outcome.message = std::move(refusal->message);
    return outcome;
  }

  state.Models = &models;
  outcome.openCalculator = true;
  return outcome;
}

NextOutcome RunNextStep(const NextRequest& request, const CompoundDatabase& database, MixtureState& state,
                        ActivityModels& models) {
  // Holds references into the database and no copies, and is needed only during the call.
  const DatabaseTables tables{database.CmpdSheet, database.UnifacSheet, database.NrtlSheet};
  return RunNextStep(request, tables, state, models);
}

void ResizeMixtureArraysAfterShow(MixtureState& state) { ResizeMixtureArrays(state); }

CompoundLists FillCmpdLists(const CellTable& cmpdSheet, const std::array<std::string, kMaxCmpds>& rememberedTexts) {
  CompoundLists lists;
  lists.names = CompoundNames(cmpdSheet);
  for (size_t k = 0; k < kMaxCmpds; ++k) {
    lists.chosen[k] = lists.names.empty() ? -1 : 0;
    // The search goes on after a match, so the last one wins: for names A, B, A a remembered A
    // gives 2. Without a match the 0 set above stays.
    for (size_t r = 0; r < lists.names.size(); ++r)
      if (lists.names[r] == rememberedTexts[k]) lists.chosen[k] = static_cast<int>(r);
  }
  return lists;
}

}  // namespace morvath
