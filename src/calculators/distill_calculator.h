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
#include "calculators/distill_plot.h"
#include "calculators/distill_table.h"
#include "engine/cmpd_record.h"
#include "engine/mixture_state.h"

namespace morvath {

class CaptureTarget;
struct CaptureReport;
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

// The lines of a stretch of two liquid phases in the pot: where it starts and, when the
// pot is one liquid again, where it ends.
std::string TwoLiquidsFromLine(double distilled);
std::string OneLiquidAgainLine(double distilled);

// The numeric fields of a run. A charge field holds one text per compound: the
// initial charge, or the volumes added before shot 1 .. 4; FinalVolume one per shot.
enum class DistillField {
  Pressure,
  StepVolume,
  CaptureStepVolume,
  InitialCharge,
  Added1,
  Added2,
  Added3,
  Added4,
  FinalVolume
};

// The charge field of shot k: the initial charge (0) or the volumes added before shot k.
DistillField ChargeField(int k);

using CmpdTexts = std::array<std::string, kMaxCmpds>;

// The texts of the fields; index i is compound i + 1, k a shot.
struct DistillInputs {
  std::string pressure;                                // mm Hg
  std::string stepVolume;                              // "Integration Step Vol"
  std::string captureStepVolume;                       // "Data Capture Step Vol"
  CmpdTexts initialCharge;                             // litres
  std::array<CmpdTexts, kDistillShots - 1> added;      // added before shot 1 .. 4
  std::array<std::string, kDistillShots> finalVolume;  // final total of shot k
  bool capture = true;                                 // "Capture Calc"

  // The initial charge for k = 0, the volumes added before shot k = 1 .. 4.
  const CmpdTexts& Charge(int k) const;
  CmpdTexts& Charge(int k);
};

struct DistillLabels {
  CmpdTexts compoundNames;                            // over the columns
  std::array<std::string, kDistillShots> startTotal;  // the pot total shot k starts from
  std::array<CmpdTexts, kDistillShots> finalPot;      // what shot k leaves in the pot
};

// Which fields and buttons are open. A charge row opens and closes as a whole; only
// the first visibleColumns compound columns are shown.
struct DistillControls {
  bool pressure = false, stepVolume = false, captureStepVolume = false, capture = false;
  bool initialCharge = false;
  std::array<bool, kDistillShots - 1> added{};  // the charge rows of shots 1 .. 4
  std::array<bool, kDistillShots> finalVolume{}, shot{}, startTotal{};
  bool graph = false;  // "Graph"
  int visibleColumns = 0;

  bool Charge(int k) const;  // the initial charge (k 0) or the added row of shot k
};

struct DistillShotOutcome {
  bool ran = false;                    // the shot was integrated
  bool cancelled = false;              // stopped by the user: the run is as it was
  std::optional<std::string> refusal;  // message box of a refused shot
  std::vector<std::string> lines;
  int notConverged = 0;   // bubble points of the shot not found
  bool complete = false;  // every bubble point of the run so far was found
  bool focusGraph = false;
};

// The rows of stepTable (rows 0 .. last) that a shot keeps for its graphs and
// capture: walking the rows in order, a row is taken when the pot volume of row 0,
// less captureStepVol for every row already taken, is at least the row's pot volume;
// the last row is always taken. A row whose bubble points were not all found (false in
// rowSolved) keeps its pressure and volumes and holds NaN in the other columns.
void SampleShotRows(const DistillTable& stepTable, double captureStepVol, DistillTable& shotRows,
                    const std::vector<bool>& rowSolved = {});

class DistillCalculator {
public:
  // The state must hold the compounds and the prepared model. Runs the window's Load
  // (the same as Reset).
  explicit DistillCalculator(MixtureState& state);

  std::string Caption() const;

  // Load and "Reset": a fresh run with the window's defaults (pressure 760, steps 1
  // and 5, every volume 0, only "Initial" open). The lines and "Graph" stay as they are.
  void Reset();
  // "New Pres": a fresh run keeping the typed volumes and final totals.
  void NewPres();

  // The user edited a field: its Change handling runs. Edits of closed fields and of
  // hidden compound columns are not taken (false). index is the compound of a charge
  // field, the shot of FinalVolume.
  bool SetText(DistillField field, int index, std::string text);
  bool SetCapture(bool ticked);
  // The check made when the field is left: the message to show, if any.
  std::optional<std::string> LeaveField(DistillField field, int index) const;

  // "Initial" (k = 0) or "Shot" k = 1 .. 4. A shot whose button is closed does nothing;
  // one stopped through Integration().Progress leaves everything as it was.
  DistillShotOutcome Shot(int k);

  // Writes the whole run into the run's worksheet: a fresh one for the Initial shot,
  // the last worksheet afterwards (the run so far is rewritten after every shot).
  CaptureReport Capture(CaptureTarget& target) const;

  // "Graph": the message to show instead of the graphs, if any.
  std::optional<std::string> GraphCheck() const;

  const DistillInputs& Inputs() const { return inputs_; }
  const DistillLabels& Labels() const { return labels_; }
  const DistillControls& Controls() const { return controls_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const DistillTable& RunTable() const { return runTable_; }
  const DistillTable& ShotRows() const { return shotRows_; }
  // Every integration step of the run's shots, from row 0, and the distilled volume at
  // the end of each shot.
  const DistillTable& RunSteps() const { return runSteps_; }
  const std::vector<double>& ShotEnds() const { return shotEnds_; }
  // Per row of RunSteps, what its pot liquid is; the run's stretches of two liquids.
  const std::vector<PotLiquid>& RunLiquid() const { return runLiquid_; }
  std::vector<TwoLiquidSpan> TwoLiquidStretches() const { return TwoLiquidSpans(runSteps_, runLiquid_); }
  // What the four graphs draw of the run so far.
  DistillPlotInput PlotInput() const;
  const DistillIntegration& Integration() const { return integration_; }
  DistillIntegration& Integration() { return integration_; }
  const MixtureState& State() const { return state_; }
  int ShotIndex() const { return shotIndex_; }
  double CaptureStepVol() const { return captureStepVol_; }

  // "Pressure = " + SysPress as "####0.#" + " mm Hg".
  std::string PressureLine() const;
  // The run's conditions: "Cmpd i=  " + the name of each compound, then the pressure line.
  std::vector<std::string> ConditionLines() const;

private:
  int N() const;
  void StartRun();               // what Reset and New Pres share
  void ShotTotalChanged(int k);  // the start total of shot k from the fields
  // Also gives the pot the shot starts from: the volume of each compound and the total.
  std::optional<std::string> RefusalOf(int k, double& initVol, double finalVol, CmpdArray& liqVol) const;
  void ShowWarnings();
  std::string FailureLine(int k, const DistillShotResult& r) const;

  MixtureState& state_;
  DistillIntegration integration_;
  DistillInputs inputs_;
  DistillLabels labels_;
  DistillControls controls_;
  std::vector<std::string> lines_;
  DistillTable runTable_;
  DistillTable shotRows_;
  std::array<CmpdArray, kDistillShots> finalPotVolumes_{};  // what shot k left, litres
  DistillTable runSteps_;
  std::vector<PotLiquid> runLiquid_;
  std::vector<double> shotEnds_;
  std::vector<std::string> runFailures_;  // one line per shot of the run with failed solves
  double captureStepVol_ = 0;
  int shotIndex_ = 0;
  std::array<int, kMaxCmpds + 1> belowRange_{}, aboveRange_{};
  // What the last capture left in its worksheet, so that the next shot's capture only
  // adds its rows when nothing else changed there.
  struct CapturedRun {
    const Worksheet* sheet = nullptr;
    unsigned long changes = 0;
    int firstRow = 0;
    int rows = 0;
  };
  mutable CapturedRun captured_;
};

}  // namespace morvath
