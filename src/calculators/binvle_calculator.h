#pragma once
// The binary VLE window's logic without the window: 201 bubble points across the
// composition of two compounds at one pressure or one temperature, the table of them,
// the choice of the plotted columns through the grid, the warnings and the capture.
#include <optional>
#include <string>
#include <vector>

#include "calculators/grid_model.h"
#include "engine/equilibrium/azeotrope.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/mixture_state.h"

namespace morvath {

class CaptureTarget;
struct CaptureReport;
class Worksheet;

// The texts, choice and box the user sets.
struct BinVLEInputs {
  std::string pressure;  // mm Hg
  bool plotXvsX = true;  // "Plot X vs X"
  BinVLEConstant constant = BinVLEConstant::Pressure;
  std::string temperature;  // C, read when the temperature is the constant
  // What the window shows after activation: "760", the box ticked, the pressure
  // constant, the temperature "25".
  static BinVLEInputs Defaults();
};

// An axis field: its text and the part of it that is selected.
struct AxisField {
  std::string text;
  int selStart = 0;
  int selLength = 0;
};

// Which field should hold the focus.
enum class BinVLEFocus { None, Pressure, XAxis, YAxis };

// The axis a pick of a grid column goes to.
enum class Axis { None, X, Y };

// One data set of the graph: points (x[i], y[i]) in order, drawn in a colour index.
struct GraphSeries {
  int colourIndex = 0;
  std::vector<double> x;
  std::vector<double> y;
};

// What the graph widget draws.
struct BinVLEGraph {
  bool visible = false;
  std::string title;
  std::vector<GraphSeries> sets;
};

struct BinVLEOutcome {
  std::vector<std::string> lines;
  bool gridVisible = false;
  int notConverged = 0;   // points whose bubble point was not found
  bool complete = false;  // every point converged
};

inline constexpr const char* kBinVLEDesignCaption = "Binary VLE Calculation";

class BinVLECalculator {
public:
  static constexpr int kGridRows = 203;
  static constexpr int kGridCols = 14;
  static constexpr int kCellChars = 7;

  // The state must hold the two compounds and the prepared model. The grid's picks
  // run GridPick while the calculator lives.
  BinVLECalculator(MixtureState& state, GridModel& grid);
  ~BinVLECalculator();
  BinVLECalculator(const BinVLECalculator&) = delete;
  BinVLECalculator& operator=(const BinVLECalculator&) = delete;

  // Caption, compound labels, the pressure "760" and SysPress from it, results hidden,
  // axes columns 3 and 8. ActiveAxis, the axis fields and the table are left as they are.
  void Activate(BinVLEInputs& inputs);

  // Steps of "Calculate": pressure, table, grid, the two axis picks, focus on the Y
  // axis field, warnings, graph.
  BinVLEOutcome Calculate(const BinVLEInputs& inputs);

  // The last calculation into a fresh last worksheet of the target.
  CaptureReport Capture(CaptureTarget& target) const;

  // A change of the pressure text: grid and graph hidden, list emptied.
  void PressureChanged();
  // The check made when the pressure field is left; the message to show, if any.
  static std::optional<std::string> LeavePressure(const std::string& text);
  // A change of the temperature text or of the constant: as a change of the pressure.
  void TemperatureChanged() { PressureChanged(); }
  // The check made when the temperature field is left.
  static std::optional<std::string> LeaveTemperature(const std::string& text);

  // The axis fields take no typing: the key is dropped (0) and beep is set.
  static int AxisKeyPress(int keyCode, bool& beep);
  void ClickXAxis();
  void ClickYAxis();
  void LeaveXAxis();
  void LeaveYAxis();

  // A cell of the grid was picked (the grid's current column says which): that column
  // becomes the active axis, then the graph is drawn. Reads "Plot X vs X" as last given.
  void GridPick();
  void SetPlotXvsX(bool ticked) { plotXvsX_ = ticked; }

  void DrawGraph();

  // Into the worksheet PrepareResultsSheet made; throws WorkbookError.
  void WriteCapture(Worksheet& sheet) const;

  const std::string& Caption() const { return caption_; }
  // "Cmpd 1: " and "Cmpd 2: " with the compound's name.
  const std::string& Compound1Label() const { return compound1Label_; }
  const std::string& Compound2Label() const { return compound2Label_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const AxisField& XAxis() const { return xAxis_; }
  const AxisField& YAxis() const { return yAxis_; }
  BinVLEFocus Focus() const { return focus_; }
  Axis ActiveAxis() const { return activeAxis_; }
  int XAxisCol() const { return xAxisCol_; }
  int YAxisCol() const { return yAxisCol_; }
  const BinVLEGraph& Graph() const { return graph_; }
  const BinVLEData& Data() const { return data_; }
  // Those of the last Calculate, listed after the warnings and "OK".
  const AzeotropeSearch& Azeotropes() const { return azeotropes_; }
  // The table's two-liquid ranges of the last Calculate, listed before the azeotropes.
  const std::vector<LiquidRange>& LiquidRanges() const { return liquidRanges_; }
  const MixtureState& State() const { return state_; }

  BubbleOptions Bubble;

  // "Pressure = " + SysPress as "####0.#" + " mm Hg".
  std::string NotFoundLine(const std::string& what, const std::string& why) const;
  std::string PressureLine() const;
  // "Temperature = " + SysTemp in C as "####0.#" + " C".
  std::string TemperatureLine() const;
  // The line of what the last calculation held constant: one of the two above.
  std::string ConditionLine() const;
  BinVLEConstant Constant() const { return constant_; }
  // A value as the grid shows it: "#####0.00000" cut to 7 characters; a value that is
  // not finite shows nothing.
  static std::string CellText(double value);

private:
  void FillGrid();
  // firstReason: why the first point without a result has none.
  void ShowWarnings(const std::string& firstReason);
  // The table at the constant of the inputs; sets notConverged_ and returns firstReason.
  std::string FillTable(const BinVLEInputs& inputs);
  bool NoneSolved() const { return notConverged_ == BinVLEData::kPoints; }
  void ShowAzeotropes();

  MixtureState& state_;
  GridModel& grid_;
  BinVLEData data_{};
  std::string caption_ = kBinVLEDesignCaption;
  std::string compound1Label_;
  std::string compound2Label_;
  std::vector<std::string> lines_;
  AxisField xAxis_;
  AxisField yAxis_;
  BinVLEFocus focus_ = BinVLEFocus::None;
  Axis activeAxis_ = Axis::None;
  int xAxisCol_ = 3;
  int yAxisCol_ = 8;
  bool plotXvsX_ = true;
  BinVLEConstant constant_ = BinVLEConstant::Pressure;
  BinVLEGraph graph_;
  int notConverged_ = 0;  // of the last calculation
  AzeotropeSearch azeotropes_;
  std::vector<LiquidRange> liquidRanges_;
};

}  // namespace morvath
