#pragma once
// The distillation graphs, "Graph Morvath": the course of a distillation run in four graphs
// against the distilled volume (pot temperature, pot, differential-distillate and
// cumulative-distillate volume fractions) with a legend of the compounds. It keeps
// its own copy of what it plots, so it may stay open after its calculator has closed.
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "calculators/distill_graph_data.h"
#include "calculators/distill_plot.h"
#include "calculators/distill_table.h"

class QLabel;

namespace morvath {

class ImageFileDialog;
class LineChartView;
class MessageSink;

class DistGraphWindow : public QWidget {
  Q_OBJECT
public:
  // Load: the legend lines are filled here and only here.
  DistGraphWindow(const std::vector<DistillLegendLine>& legend, MessageSink& messages, QWidget* parent = nullptr);

  // Replaces the data of the four graphs with every step of the run so far.
  void PlotGraphs(const DistillPlotInput& run);

  // "Export...": the four graphs in one picture (PNG at a chosen size, SVG, PDF).
  void ExportGraphs();
  // Where "Export..." asks for the file; the desktop's dialogs unless set.
  void SetImageDialog(ImageFileDialog* dialog) { dialog_ = dialog; }

  // Graph g: 0 pot temperature, 1 pot, 2 differential, 3 cumulative distillate.
  LineChartView* Graph(int g) const { return graphs_[g]; }

  // The program's graph window, for the calculator feeder: the open one when feeder
  // opened it, otherwise a new one in its place (a legend belongs to one calculator's
  // compounds). The window is deleted when closed or when the program ends.
  static DistGraphWindow* OpenFor(QObject* feeder, const std::vector<DistillLegendLine>& legend, MessageSink& messages);
  // The open graph window, if any.
  static DistGraphWindow* Current();

private:
  std::array<LineChartView*, kDistillGraphs> graphs_{};
  std::array<QLabel*, 6> legend_{};
  QPointer<QObject> feeder_;
  MessageSink* messages_ = nullptr;
  ImageFileDialog* dialog_ = nullptr;
};

}  // namespace morvath
