#include "calculators/windows/dist_graph_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "calculators/charts/chart_export.h"
#include "calculators/windows/line_chart_view.h"
#include "calculators/windows/window_parts.h"
#include "workbook/ui_ports.h"

namespace morvath {
namespace {

// Four equal graphs: the fractions across the top, the temperature bottom left, the
// legend bottom right; each caption just above its graph.
constexpr int kMargin = 8;
constexpr int kGraphWidth = 440;
constexpr int kGraphHeight = 340;
constexpr int kCaptionHeight = 18;
constexpr int kColumnStep = kGraphWidth + 8;
constexpr int kRowStep = kCaptionHeight + kGraphHeight + 10;
constexpr int kLegendLineHeight = 20;

// Graph g's place: its column and row.
constexpr int kGraphColumn[kDistillGraphs] = {0, 0, 1, 2};
constexpr int kGraphRow[kDistillGraphs] = {1, 0, 0, 0};
const char* const kCaptionNames[kDistillGraphs] = {"Label2", "Label5", "Label6", "Label7"};

// The QPointer turns null by itself when the window is destroyed, so closing the window needs no
// call to clear it.
QPointer<DistGraphWindow>& OpenWindow() {
  static QPointer<DistGraphWindow> window;
  return window;
}

}  // namespace

DistGraphWindow::DistGraphWindow(const std::vector<DistillLegendLine>& legend, MessageSink& messages, QWidget* parent)
    : QWidget(parent) {
  setObjectName("frmDistGraph");
  setWindowTitle(kDistillGraphCaption);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont font = this->font();
  font.setPointSizeF(kWindowFontPoints);
  setFont(font);
  setFixedSize(kMargin + 3 * kColumnStep, kMargin + 2 * kRowStep);

  const DistillTable none;
  for (int g = 0; g < kDistillGraphs; ++g) {
    const int left = kMargin + kGraphColumn[g] * kColumnStep;
    const int top = kMargin + kGraphRow[g] * kRowStep;
    const QString caption = QString::fromStdString(DistillGraphData(none, g).title);
    AddLabel(this, kCaptionNames[g], caption, QRect(left, top, kGraphWidth, kCaptionHeight));
    graphs_[g] = new LineChartView(this);
    graphs_[g]->setObjectName(QString("Graph1_%1").arg(g));
    graphs_[g]->setGeometry(left, top + kCaptionHeight, kGraphWidth, kGraphHeight);
    graphs_[g]->SetMessageSink(&messages);
    graphs_[g]->SetImageName(caption + ".png");
  }

  const int boxLeft = kMargin + 2 * kColumnStep;
  const int boxTop = kMargin + kRowStep + kCaptionHeight;
  const int boxHeight = 6 * kLegendLineHeight + 16;
  AddRuledBox(this, "Shape", 1, QRect(boxLeft, boxTop, kGraphWidth, boxHeight));
  for (int i = 0; i < 6; ++i) {
    legend_[i] = AddLabel(this, QString("Label3_%1").arg(i), QString(),
                          QRect(boxLeft + 10, boxTop + 8 + i * kLegendLineHeight, kGraphWidth - 20, kLegendLineHeight));
    legend_[i]->setFont(BoldLabelFont(this->font()));
    legend_[i]->hide();
  }
  // The four graphs in one picture, as the window shows them.
  auto* exportAll = new QPushButton("Export...", this);
  exportAll->setObjectName("ExportGraphs");
  exportAll->setGeometry(boxLeft, boxTop + boxHeight + 10, 110, 26);
  connect(exportAll, &QPushButton::clicked, this, &DistGraphWindow::ExportGraphs);
  messages_ = &messages;

  for (size_t i = 0; i < legend.size() && i < legend_.size(); ++i) {
    QLabel* line = legend_[i];
    line->setText(QString::fromStdString(legend[i].text));
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(legend[i].colour.red, legend[i].colour.green, legend[i].colour.blue));
    line->setPalette(palette);
    line->show();
  }
}

void DistGraphWindow::PlotGraphs(const DistillPlotInput& run) {
  for (int g = 0; g < kDistillGraphs; ++g) graphs_[g]->SetPlot(DistillPlot(run, g));
}

void DistGraphWindow::ExportGraphs() {
  ImageFileDialog& dialog = dialog_ != nullptr ? *dialog_ : DesktopImageFileDialog();
  const std::optional<std::string> chosen = dialog.AskImageFileName(this, "Distillation graphs.png");
  if (!chosen) return;
  QString path = QString::fromStdString(*chosen);
  ExportFormat format;
  if (!FormatOfPath(path, format)) {
    path += ".png";
    format = ExportFormat::Png;
  }
  ExportSize size{2400, 1800, 200};
  if (format == ExportFormat::Png) {
    const std::optional<ExportSize> asked = dialog.AskPictureSize(this, size);
    if (!asked) return;
    size = *asked;
  } else {
    size = {2 * kGraphWidth, 2 * (kGraphHeight + kCaptionHeight), 96};
  }
  // Fractions across the top, the temperature below, as on screen.
  const std::vector<PlotData> graphs = {graphs_[1]->Plot(), graphs_[2]->Plot(), graphs_[3]->Plot(), graphs_[0]->Plot()};
  const ExportOutcome outcome = ExportPlots(graphs, 2, path, size);
  if (!outcome.written) messages_->ShowMessage(outcome.message.toStdString());
}

DistGraphWindow* DistGraphWindow::OpenFor(QObject* feeder, const std::vector<DistillLegendLine>& legend,
                                          MessageSink& messages) {
  QPointer<DistGraphWindow>& open = OpenWindow();
  // feeder_ is a QPointer too, so it goes null when its calculator is destroyed. A later
  // calculator that happens to get the same address therefore does not match, and a null feeder
  // always gets a new window.
  if (open && open->feeder_ == feeder && feeder != nullptr) return open;
  // Deletes at once rather than through the event loop, so the old window is gone before the new
  // one is stored. Deleting null, when none is open, does nothing.
  delete open.data();
  auto* window = new DistGraphWindow(legend, messages);
  window->feeder_ = feeder;
  window->setAttribute(Qt::WA_DeleteOnClose);
  open = window;
  static bool deleteAtExit = false;
  if (!deleteAtExit) {
    deleteAtExit = true;
    // Connected once per process, whatever the number of windows opened. The lambda asks
    // OpenWindow() at quit time, so it deletes the window open then, while the application object
    // still exists.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete OpenWindow().data(); });
  }
  return window;
}

DistGraphWindow* DistGraphWindow::Current() { return OpenWindow(); }

}  // namespace morvath
