#include "calculators/windows/dist_graph_window.h"

#include <QCoreApplication>
#include <QLabel>

#include "calculators/windows/line_chart_view.h"
#include "calculators/windows/window_parts.h"

namespace morvath {
namespace {

// Four equal graphs: the fractions across the top, the temperature bottom left, the
// legend bottom right; each caption just above its graph.
constexpr int kMargin = 8;
constexpr int kGraphWidth = 340;
constexpr int kGraphHeight = 250;
constexpr int kCaptionHeight = 18;
constexpr int kColumnStep = kGraphWidth + 8;
constexpr int kRowStep = kCaptionHeight + kGraphHeight + 10;
constexpr int kLegendLineHeight = 20;

// Graph g's place: its column and row.
constexpr int kGraphColumn[kDistillGraphs] = {0, 0, 1, 2};
constexpr int kGraphRow[kDistillGraphs] = {1, 0, 0, 0};
const char* const kCaptionNames[kDistillGraphs] = {"Label2", "Label5", "Label6", "Label7"};

// The temperature line has no compound colour of its own.
const QColor kTemperatureColour(0, 0, 0);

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
  for (size_t i = 0; i < legend.size() && i < legend_.size(); ++i) {
    QLabel* line = legend_[i];
    line->setText(QString::fromStdString(legend[i].text));
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(legend[i].colour.red, legend[i].colour.green, legend[i].colour.blue));
    line->setPalette(palette);
    line->show();
  }
}

void DistGraphWindow::PlotGraphs(const DistillTable& runTable) {
  for (int g = 0; g < kDistillGraphs; ++g) {
    const DistillGraph graph = DistillGraphData(runTable, g);
    std::vector<ChartLine> lines;
    for (const DistillGraphSet& set : graph.sets) {
      if (set.cmpd == 0) {
        lines.push_back({"Temperature", kTemperatureColour, set.x, set.y});
        continue;
      }
      const Rgb rgb = DistillCmpdColour(set.cmpd);
      lines.push_back({QString("Cmpd %1").arg(set.cmpd), QColor(rgb.red, rgb.green, rgb.blue), set.x, set.y});
    }
    graphs_[g]->SetLines(QString(), lines);
  }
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
