#include "desktop/windows/dist_graph_window.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "charts/chart_export.h"
#include "desktop/windows/line_chart_view.h"
#include "desktop/windows/window_parts.h"
#include "workbook/ui_ports.h"

namespace morvath {
namespace {

// Four equal graphs: the fractions across the top, the temperature bottom left, the
// legend bottom right; each caption just above its graph. The design's pixels:
constexpr int kMargin = 8;
constexpr int kGraphWidth = 440;
constexpr int kGraphHeight = 340;
constexpr int kCaptionHeight = 18;
constexpr int kColumnGap = 8;
constexpr int kRowGap = 10;
constexpr int kLegendLineHeight = 20;

// Graph g's place: its column and row.
constexpr int kGraphColumn[kDistillGraphs] = {0, 0, 1, 2};
constexpr int kGraphRow[kDistillGraphs] = {1, 0, 0, 0};
const char* const kCaptionNames[kDistillGraphs] = {"Label2", "Label5", "Label6", "Label7"};
// The layout's rows: a caption and its graph for each row of graphs, a gap between.
constexpr int CaptionRow(int row) { return 3 * row; }
constexpr int GraphRow(int row) { return 3 * row + 1; }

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

  auto* whole = new QGridLayout(this);
  whole->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  whole->setHorizontalSpacing(kColumnGap);
  whole->setVerticalSpacing(0);
  const DistillTable none;
  for (int g = 0; g < kDistillGraphs; ++g) {
    const QString caption = QString::fromStdString(DistillGraphData(none, g).title);
    QLabel* label = AddLabel(this, kCaptionNames[g], caption);
    label->setMinimumHeight(kCaptionHeight);
    whole->addWidget(label, CaptionRow(kGraphRow[g]), kGraphColumn[g]);
    graphs_[g] = new LineChartView(this);
    graphs_[g]->setObjectName(QString("Graph1_%1").arg(g));
    graphs_[g]->SetMessageSink(&messages);
    graphs_[g]->SetImageName(caption + ".png");
    whole->addWidget(graphs_[g], GraphRow(kGraphRow[g]), kGraphColumn[g]);
  }
  whole->setRowMinimumHeight(CaptionRow(1) - 1, kRowGap);
  // The graphs share the room equally.
  for (int row = 0; row < 2; ++row) {
    whole->setRowMinimumHeight(GraphRow(row), kGraphHeight);
    whole->setRowStretch(GraphRow(row), 1);
  }
  for (int column = 0; column < 3; ++column) {
    whole->setColumnMinimumWidth(column, kGraphWidth);
    whole->setColumnStretch(column, 1);
  }

  // The legend's box keeps the room of six lines; the lines beyond the compounds stay hidden.
  auto* box = new RuledBox(this, "Shape", 1);
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(10, 8, 10, 8);
  lines->setSpacing(0);
  for (int i = 0; i < 6; ++i) {
    legend_[i] = AddLabel(this, QString("Label3_%1").arg(i), QString());
    legend_[i]->setFont(BoldLabelFont(this->font()));
    legend_[i]->setMinimumHeight(kLegendLineHeight);
    QSizePolicy policy = legend_[i]->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    legend_[i]->setSizePolicy(policy);
    legend_[i]->hide();
    lines->addWidget(legend_[i]);
  }
  // The four graphs in one picture, as the window shows them.
  auto* exportAll = new QPushButton("Export...", this);
  exportAll->setObjectName("ExportGraphs");
  exportAll->setMinimumWidth(110);
  connect(exportAll, &QPushButton::clicked, this, &DistGraphWindow::ExportGraphs);
  auto* legendCell = new QVBoxLayout;
  legendCell->setSpacing(10);
  legendCell->addWidget(box);
  legendCell->addWidget(exportAll, 0, Qt::AlignLeft);
  legendCell->addStretch(1);
  whole->addLayout(legendCell, GraphRow(1), 2);
  // The first size gives each graph its design's room; the window may be made smaller,
  // down to half of it, to fit a small screen.
  const QSize design = whole->minimumSize();
  for (int row = 0; row < 2; ++row) whole->setRowMinimumHeight(GraphRow(row), kGraphHeight / 2);
  for (int column = 0; column < 3; ++column) whole->setColumnMinimumWidth(column, kGraphWidth / 2);
  resize(design);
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
  const std::optional<ImageTarget> target = AskImageTarget(dialog_, this, "Distillation graphs.png", {2400, 1800, 200},
                                                           {2 * kGraphWidth, 2 * (kGraphHeight + kCaptionHeight), 96});
  if (!target) return;
  // Fractions across the top, the temperature below, as on screen.
  const std::vector<PlotData> graphs = {graphs_[1]->Plot(), graphs_[2]->Plot(), graphs_[3]->Plot(), graphs_[0]->Plot()};
  const ExportOutcome outcome = ExportPlots(graphs, 2, target->path, target->size);
  if (!outcome.written) messages_->ShowMessage(outcome.message.toStdString());
}

DistGraphWindow* DistGraphWindow::OpenFor(QObject* feeder, const std::vector<DistillLegendLine>& legend,
                                          MessageSink& messages) {
  QPointer<DistGraphWindow>& open = OpenWindow();
  if (open && open->feeder_ == feeder && feeder != nullptr) return open;
  delete open.data();
  auto* window = new DistGraphWindow(legend, messages);
  window->feeder_ = feeder;
  window->setAttribute(Qt::WA_DeleteOnClose);
  open = window;
  static bool deleteAtExit = false;
  if (!deleteAtExit) {
    deleteAtExit = true;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete OpenWindow().data(); });
  }
  return window;
}

DistGraphWindow* DistGraphWindow::Current() { return OpenWindow(); }

}  // namespace morvath
