#pragma once
// The simple distillation window's logic without the window: a run of up to five
// shots at one pressure (the Initial charge, then four times fresh liquid added to
// what is left in the pot), the rows sampled from each shot into the run table, the
// final-pot labels, the message list and the capture of the whole run.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculators/distill_integration.h"
#include "calculators/distill_table.h"
#include "engine/cmpd_record.h"
#include "engine/mixture_state.h"

namespace morvath {

class CaptureTarget;
class Worksheet;

inline constexpr int kDistillShots = 5;  // the Initial shot (0) and shots 1 .. 4
inline constexpr const char* kDistillTitle = "Simple Distillation Calculator ";
inline constexpr const char* kCalculatingLine = "Calculating...";
inline constexpr const char* kRunBeforeGraphing = "Run a Simulation before Graphing";

// Messages of a refused shot.
inline constexpr const char* kFinalNotBelowInitial = "Final Volume must be less than Initial Volume";
inline constexpr const char* kFinalNotPositive = "Final Volume must be Non-Zero";
inline constexpr const char* kSpanBelowOneStep =
    "Initial Volume less Final Volume must be at least one Integration Step Vol";
inline constexpr const char* kTooManySteps =
    "A shot can hold at most 32767 Integration Steps: use a larger Integration Step Vol";
inline constexpr const char* kEmptyPot = "The Pot holds no Liquid to distill";

// The window's numeric fields; index i is compound i + 1, k a shot.
enum class DistillField { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9 };

using CmpdTexts = std::array<std::string, kMaxCmpds>;

struct DistillFields {
  std::string Text1;                     // pressure, mm Hg
  std::string Text8;                     // "Integration Step Vol"
  std::string Text9;                     // "Data Capture Step Vol"
  CmpdTexts Text2;                       // initial charge, litres
  CmpdTexts Text3, Text4, Text5, Text6;  // added before shot 1 .. 4
  std::array<std::string, kDistillShots> Text7;  // final total of shot k
  bool Check1 = true;                    // "Capture Calc"

  // Text3 .. Text6 for shot k = 1 .. 4.
  const CmpdTexts& Added(int k) const;
  CmpdTexts& Added(int k);
};

struct DistillLabels {
  CmpdTexts Label3;                               // compound names over the columns
  std::array<std::string, kDistillShots> Label10;  // start total of shot k
  CmpdTexts Label14, Label15, Label16, Label17, Label18;  // final pot of shot 0 .. 4

  const CmpdTexts& FinalPot(int k) const;
  CmpdTexts& FinalPot(int k);
};

// Which controls are open. A row of compound fields opens and closes as a whole; only
// the first VisibleColumns compound columns are shown.
struct DistillControls {
  bool Text1 = false, Text8 = false, Text9 = false, Check1 = false;
  bool Text2 = false, Text3 = false, Text4 = false, Text5 = false, Text6 = false;
  std::array<bool, kDistillShots> Text7{}, Command2{}, Label10{};
  bool Command1 = false;  // "Graph"
  int VisibleColumns = 0;

  bool Added(int k) const;  // Text3 .. Text6 for shot k = 1 .. 4
};

struct DistillShotOutcome {
  bool ran = false;                         // the shot was integrated
  std::optional<std::string> message;       // message box of a refused shot
  std::vector<std::string> List1;
  int notConverged = 0;                     // bubble points of the shot not found
  std::optional<std::string> captureError;  // the results on screen stay valid
  bool focusGraph = false;
};

// The rows of stepTable (rows 0 .. last) that a shot keeps for its graphs and
// capture: walking the rows in order, a row is taken when the pot volume of row 0,
// less captureStepVol for every row already taken, is at least the row's pot volume.
void SampleShotRows(const DistillTable& stepTable, double captureStepVol, DistillTable& shotRows);

class DistillCalculator {
public:
  // The state must hold the compounds and the prepared model. Runs the window's Load
  // (the same as Reset).
  explicit DistillCalculator(MixtureState& state);

  std::string Caption() const;

  // Load and "Reset": a fresh run with the window's defaults (pressure 760, steps 1
  // and 5, every volume 0, only "Initial" open). List1 and "Graph" stay as they are.
  void Reset();
  // "New Pres": a fresh run keeping the typed volumes and final totals.
  void NewPres();

  // The user edited a field: its Change handling runs. Edits of closed fields and of
  // hidden compound columns are not taken (false).
  bool SetText(DistillField field, int index, std::string text);
  bool SetCheck1(bool ticked);
  // The check made when the field is left: the message to show, if any.
  std::optional<std::string> LeaveField(DistillField field, int index) const;

  // "Initial" (k = 0) or "Shot" k = 1 .. 4. A shot whose button is closed does nothing.
  // With capture (and "Capture Calc" ticked) the run's worksheet is written after it.
  DistillShotOutcome Shot(int k, CaptureTarget* capture);

  // Writes the whole run into the run's worksheet: a fresh one for the Initial shot,
  // the last worksheet afterwards. The error or cut-off notice to show, if any.
  std::optional<std::string> CaptureCalc(CaptureTarget& capture);

  // "Graph": the message to show instead of the graphs, if any.
  std::optional<std::string> GraphCheck() const;

  const DistillFields& Fields() const { return fields_; }
  const DistillLabels& Labels() const { return labels_; }
  const DistillControls& Controls() const { return controls_; }
  const std::vector<std::string>& List1() const { return list1_; }
  const DistillTable& RunTable() const { return runTable_; }
  const DistillTable& ShotRows() const { return shotRows_; }
  const DistillIntegration& Integration() const { return integration_; }
  DistillIntegration& Integration() { return integration_; }
  const MixtureState& State() const { return state_; }
  int ShotIndex() const { return shotIndex_; }
  double CaptureStepVol() const { return captureStepVol_; }

  // "Pressure = " + SysPress as "####0.#" + " mm Hg".
  std::string PressureLine() const;

private:
  int N() const;
  void StartRun();                // what Reset and New Pres share
  void ShotTotalChanged(int k);   // Label10(k) from the fields
  std::optional<std::string> RefusalOf(int k, double initVol, double finalVol, CmpdArray& liqVol) const;
  void ShowWarnings();
  std::string FailureLine(int k, const DistillShotResult& r) const;

  MixtureState& state_;
  DistillIntegration integration_;
  DistillFields fields_;
  DistillLabels labels_;
  DistillControls controls_;
  std::vector<std::string> list1_;
  DistillTable runTable_;
  DistillTable shotRows_;
  std::vector<std::string> runFailures_;  // one line per shot of the run with failed solves
  double captureStepVol_ = 0;
  int shotIndex_ = 0;
  std::array<int, kMaxCmpds + 1> belowRange_{}, aboveRange_{};
};

}  // namespace morvath
