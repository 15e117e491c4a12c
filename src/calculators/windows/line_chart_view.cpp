#include "calculators/windows/line_chart_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineSeries>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "calculators/windows/pixel_decimation.h"
#include "workbook/ui_ports.h"

namespace morvath {
namespace {

class QtImageFileDialog : public ImageFileDialog {
public:
  std::optional<std::string> AskImageFileName(QWidget* parent, const std::string& suggestedName) override {
    const QString path = QFileDialog::getSaveFileName(parent, "Save Image", QString::fromStdString(suggestedName),
                                                      "PNG image (*.png)");
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
  }
};

QString NumberText(double v) { return std::isfinite(v) ? QString::number(v, 'g', QLocale::FloatingPointShortest) : QString(); }

}  // namespace

// One dialog object is made at the first call and shared from then on; callers must not delete it.
ImageFileDialog& DesktopImageFileDialog() {
  static QtImageFileDialog dialog;
  return dialog;
}

LineChartView::LineChartView(QWidget* parent)
    : QChartView(parent), xAxis_(new QValueAxis), yAxis_(new QValueAxis) {
  // The view's own chart: one set in its place would leave this one to nobody.
  QChart* chart = this->chart();
  chart->legend()->hide();
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  chart->addAxis(xAxis_, Qt::AlignBottom);
  chart->addAxis(yAxis_, Qt::AlignLeft);
  for (QValueAxis* axis : {xAxis_, yAxis_}) {
    axis->setLabelFormat("%.4g");
    QFont font = axis->labelsFont();
    font.setPointSizeF(7.5);
    axis->setLabelsFont(font);
  }
  ApplyRange(xAxis_, {});
  ApplyRange(yAxis_, {});
  setRenderHint(QPainter::Antialiasing);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // A graph is looked at, not typed into: clicking it leaves the focus where it is.
  setFocusPolicy(Qt::NoFocus);

  saveImage_ = new QAction("Save Image...", this);
  saveImage_->setObjectName("SaveImage");
  connect(saveImage_, &QAction::triggered, this, &LineChartView::SaveImage);
  copyData_ = new QAction("Copy Data", this);
  copyData_->setObjectName("CopyData");
  connect(copyData_, &QAction::triggered, this, &LineChartView::CopyData);
}

void LineChartView::Extent::Take(double v) {
  if (!std::isfinite(v)) return;
  low = any ? std::min(low, v) : v;
  high = any ? std::max(high, v) : v;
  any = true;
}

void LineChartView::ApplyRange(QValueAxis* axis, const Extent& extent) {
  double low = extent.any ? extent.low : 0.0;
  double high = extent.any ? extent.high : 1.0;
  if (high == low) {
    // A constant (the pressure column, or a single point) still needs a span.
    const double pad = low == 0 ? 1.0 : std::abs(low) * 0.05;
    low -= pad;
    high += pad;
  }
  axis->setRange(low, high);
  axis->applyNiceNumbers();
}

void LineChartView::SetLines(const QString& title, const std::vector<ChartLine>& lines) {
  QChart* c = chart();
  c->removeAllSeries();
  c->setTitle(title);
  lines_ = lines;
  Extent xs, ys;
  for (const ChartLine& line : lines) {
    const size_t n = std::min(line.x.size(), line.y.size());
    for (size_t i = 0; i < n; ++i) {
      if (!std::isfinite(line.x[i]) || !std::isfinite(line.y[i])) continue;
      xs.Take(line.x[i]);
      ys.Take(line.y[i]);
    }
  }
  // The graph is never wider than its screen: more points than its pixel columns
  // hold only slow the drawing down. lines_ keeps every point for the data copied.
  const QScreen* shown = screen();
  const int columns = shown != nullptr ? static_cast<int>(shown->geometry().width() * shown->devicePixelRatio()) : 4096;
  for (const ChartLine& line : lines) {
    auto* series = new QLineSeries;
    series->setName(line.name);
    QPen pen(line.colour);
    pen.setWidthF(1.5);
    series->setPen(pen);
    const std::vector<size_t> drawn = PixelColumnPoints(line.x, line.y, xs.low, xs.high, columns);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(drawn.size()));
    for (size_t i : drawn) points.append(QPointF(line.x[i], line.y[i]));
    series->replace(points);
    c->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
  }
  ApplyRange(xAxis_, xs);
  ApplyRange(yAxis_, ys);
}

QString LineChartView::DataText() const {
  QStringList heading;
  size_t rows = 0;
  for (const ChartLine& line : lines_) {
    heading << line.name + " X" << line.name + " Y";
    rows = std::max(rows, std::min(line.x.size(), line.y.size()));
  }
  QString text = heading.join('\t') + '\n';
  for (size_t r = 0; r < rows; ++r) {
    QStringList cells;
    for (const ChartLine& line : lines_) {
      const bool has = r < line.x.size() && r < line.y.size();
      cells << (has ? NumberText(line.x[r]) : QString()) << (has ? NumberText(line.y[r]) : QString());
    }
    text += cells.join('\t') + '\n';
  }
  return text;
}

void LineChartView::SaveImage() {
  ImageFileDialog& dialog = dialog_ != nullptr ? *dialog_ : DesktopImageFileDialog();
  const std::optional<std::string> chosen = dialog.AskImageFileName(this, imageName_.toStdString());
  if (!chosen) return;
  QString path = QString::fromStdString(*chosen);
  if (!path.endsWith(".png", Qt::CaseInsensitive)) path += ".png";
  if (!grab().save(path, "PNG") && messages_ != nullptr)
    messages_->ShowMessage("The image could not be saved as " + path.toStdString());
}

void LineChartView::CopyData() { QApplication::clipboard()->setText(DataText()); }

void LineChartView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu::exec({saveImage_, copyData_}, event->globalPos(), nullptr, this);
}

}  // namespace morvath
