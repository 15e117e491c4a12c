#pragma once
// "Next >>" of the main window as plain code: the checks of the choice, the compound
// records, the model set-up, and whether the calculator of CalcType opens. Also the
// refill of the compound drop-downs after a load.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"
#include "engine/mixture_state.h"
#include "engine/models/activity_models.h"
#include "engine/refusal.h"

namespace morvath {

class CompoundDatabase;

// What the main window shows when "Next >>" is pressed.
struct NextRequest {
  std::array<std::string, kMaxCmpds> shownNames;  // the texts of the six compound drop-downs
  int NumCmpds = 0;
  ActivityModel ThermoModel = ActivityModel::Unifac;
  std::optional<Calculation> CalcType;  // none: no calculation chosen
  bool binarySelectedWhileDisabled = false;
  bool ternarySelectedWhileDisabled = false;
};

// The three blocks of the compound database.
struct DatabaseTables {
  const CellTable& CmpdSheet;
  const CellTable& UnifacSheet;
  const CellTable& NrtlSheet;
};

struct NextOutcome {
  std::optional<std::string> message;  // the message box to show, if any
  bool deselectBinary = false;         // "Binary VLE" is to be deselected (CalcType is now none)
  bool deselectTernary = false;        // "Ternary Map" likewise
  // Show the calculator of state.CalcType and hide the main window; then, once the
  // calculator is shown (activated), ResizeMixtureArraysAfterShow.
  bool openCalculator = false;
};

// The model's parameters for the compounds from the UNIFAC or NRTL block into models
// (nothing for Ideal); the refusal when the block lacks what the compounds need.
std::optional<Refusal> SetupActivityModel(ActivityModel model, const CmpdList& cmpds, int numCmpds,
                                          const CellTable& unifacSheet, const CellTable& nrtlSheet,
                                          ActivityModels& models);

// The checks in order: no database loaded, "Binary VLE" selected while disabled, no
// calculation chosen; then NumCmpds, ThermoModel (as its text) and CalcType go into the
// state, Cmpds is rebuilt from the shown names and checked, and the chosen model is
// prepared in models. When the calculator may open, state.Models points at models.
// A count of compounds outside 1..6 is refused before anything changes.
NextOutcome RunNextStep(const NextRequest& request, const DatabaseTables& tables, MixtureState& state,
                        ActivityModels& models);
NextOutcome RunNextStep(const NextRequest& request, const CompoundDatabase& database, MixtureState& state,
                        ActivityModels& models);

// The sizing of the mixture arrays that follows the showing of the calculator.
void ResizeMixtureArraysAfterShow(MixtureState& state);

inline constexpr const char* kNoDatabaseMessage = "Must connect to Compound Database";
inline constexpr const char* kNotBinaryMessage = "Requires a Binary System to be Defined";
inline constexpr const char* kNotTernaryMessage = "Requires a Ternary System to be Defined";
inline constexpr const char* kNoCalculationMessage = "Choose a Calculation";
inline constexpr const char* kCompoundCountMessage = "Choose between 1 and 6 compounds";

// The six drop-downs after a load: every list holds the names of the sheet in order;
// each keeps the position of its remembered text (its last occurrence), else shows the
// first name; -1 when the sheet has no compounds.
struct CompoundLists {
  std::vector<std::string> names;
  std::array<int, kMaxCmpds> chosen{};
};
CompoundLists FillCmpdLists(const CellTable& cmpdSheet, const std::array<std::string, kMaxCmpds>& rememberedTexts);

}  // namespace morvath
