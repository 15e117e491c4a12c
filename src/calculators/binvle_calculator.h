#pragma once
// The binary VLE window's logic without the window: 201 bubble points across the
// composition of two compounds at one pressure, the table of them, the choice of the
// plotted columns through the grid, the warnings and the capture.
#include <optional>
#include <string>
#include <vector>

#include "calculators/grid_model.h"
#include "engine/bubble_point.h"
#include "engine/mixture_state.h"

namespace morvath {

class CaptureTarget;
class Worksheet;

// The texts and boxes the user sets.
struct BinVLEFields {
  std::string Text1;    // pressure, mm Hg
  bool Check1 = true;   // "Capture Calc"
  bool Check2 = true;   // "Plot X vs X"
  // What the window shows after activation: "760", both boxes ticked.
  static BinVLEFields Defaults();
};

// An axis field: its text and the part of it that is selected.
struct AxisField {
  std::string text;
  int selStart = 0;
  int selLength = 0;
};

// Which control should hold the focus.
enum class BinVLEFocus { None, Text1, Text2, Text3 };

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
  std::vector<std::string> List1;
  bool gridVisible = false;
  int notConverged = 0;                     // points whose bubble point was not found
  std::optional<std::string> captureError;  // the results stay valid when set
};

inline constexpr const char* kBinVLEDesignCaption = "Binary VLE Calculation";
inline constexpr const char* kXAxis = "X axis";
inline constexpr const char* kYAxis = "Y axis";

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

  // Caption, compound labels, Text1 "760" and SysPress from it, results hidden, axes
  // columns 3 and 8. ActiveAxis, the axis fields and the table are left as they are.
  void Activate(BinVLEFields& fields);

  // Steps of "Calculate": pressure, table, grid, the two axis picks, focus on the Y
  // axis field, warnings, graph, then the capture when fields.Check1 is ticked.
  BinVLEOutcome Calculate(const BinVLEFields& fields, CaptureTarget* capture);

  // A change of the pressure text: grid and graph hidden, list emptied.
  void Text1Changed();
  // The check made when the pressure field is left; the message to show, if any.
  static std::optional<std::string> LeaveText1(const std::string& text);

  // The axis fields take no typing: the key is dropped (0) and beep is set.
  static int AxisKeyPress(int keyCode, bool& beep);
  void ClickText2();
  void ClickText3();
  void LeaveText2();
  void LeaveText3();

  // A cell of the grid was picked (the grid's current column says which): that column
  // becomes the active axis, then the graph is drawn. Reads Check2 as last given.
  void GridPick();
  void SetPlotXvsX(bool ticked) { check2_ = ticked; }

  void DrawGraph();

  // Into the worksheet PrepareResultsSheet made; throws WorkbookError.
  void CaptureCalc(Worksheet& sheet) const;

  const std::string& Caption() const { return caption_; }
  const std::string& Label3() const { return label3_; }
  const std::string& Label4() const { return label4_; }
  const std::vector<std::string>& List1() const { return list1_; }
  const AxisField& Text2() const { return text2_; }
  const AxisField& Text3() const { return text3_; }
  BinVLEFocus Focus() const { return focus_; }
  const std::string& ActiveAxis() const { return activeAxis_; }
  int XAxisCol() const { return xAxisCol_; }
  int YAxisCol() const { return yAxisCol_; }
  const BinVLEGraph& Graph() const { return graph_; }
  const BinVLEData& Data() const { return data_; }
  const MixtureState& State() const { return state_; }

  // "Pressure = " + SysPress as "####0.#" + " mm Hg".
  std::string PressureLine() const;
  // A value as the grid shows it: "#####0.00000" cut to 7 characters; a value that is
  // not finite shows nothing.
  static std::string CellText(double value);

private:
  void FillGrid();
  void ShowWarnings(const BinVLEResult& solves);

  MixtureState& state_;
  GridModel& grid_;
  BinVLEData data_{};
  std::string caption_ = kBinVLEDesignCaption;
  std::string label3_;
  std::string label4_;
  std::vector<std::string> list1_;
  AxisField text2_;
  AxisField text3_;
  BinVLEFocus focus_ = BinVLEFocus::None;
  std::string activeAxis_;
  int xAxisCol_ = 3;
  int yAxisCol_ = 8;
  bool check2_ = true;
  BinVLEGraph graph_;
};

}  // namespace morvath
