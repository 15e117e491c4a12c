#include "desktop/windows/line_chart_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "charts/chart_builder.h"
#include "desktop/windows/window_parts.h"
#include "workbook/ui_ports.h"

namespace morvath {
namespace {

// How near, in pixels, the mouse must come to a point for its read-out.
constexpr double kReadOutReach = 24.0;

class QtImageFileDialog : public ImageFileDialog {
public:
  std::optional<std::string> AskImageFileName(QWidget* parent, const std::string& suggestedName) override {
    const QString path = QFileDialog::getSaveFileName(parent, "Export Graph",
                                                      InLastFileFolder(QString::fromStdString(suggestedName)),
                                                      "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
    if (path.isEmpty()) return std::nullopt;
    RememberFileFolder(path);
    return path.toStdString();
  }

  std::optional<ExportSize> AskPictureSize(QWidget* parent, const ExportSize& proposed) override {
    QDialog dialog(parent);
    dialog.setWindowTitle("PNG Size");
    auto* form = new QFormLayout(&dialog);
    const auto spin = [&dialog](int low, int high, int value) {
      auto* box = new QSpinBox(&dialog);
      box->setRange(low, high);
      box->setValue(value);
      return box;
    };
    QSpinBox* width = spin(kMinExportSide, kMaxExportSide, proposed.width);
    QSpinBox* height = spin(kMinExportSide, kMaxExportSide, proposed.height);
    QSpinBox* dpi = spin(24, 2400, proposed.dpi);
    form->addRow("Width (pixels)", width);
    form->addRow("Height (pixels)", height);
    form->addRow("Resolution (dpi)", dpi);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ExportSize{width->value(), height->value(), dpi->value()};
  }
};

QString Number(double v) { return QString::number(v, 'g', 6); }

// A graph on screen is never wider than the widest screen: its lines need no more
// points than that screen has pixel columns.
int DisplayColumns() {
  double widest = 0;
  for (const QScreen* screen : QGuiApplication::screens())
    widest = std::max(widest, screen->geometry().width() * screen->devicePixelRatio());
  return std::clamp(static_cast<int>(std::ceil(widest)), 256, kMostPixelColumns);
}

}  // namespace

ImageFileDialog& DesktopImageFileDialog() {
  static QtImageFileDialog dialog;
  return dialog;
}

std::optional<ImageTarget> AskImageTarget(ImageFileDialog* dialog, QWidget* parent, const std::string& suggestedName,
                                          const ExportSize& pngSize, const ExportSize& vectorSize) {
  ImageFileDialog& ask = dialog != nullptr ? *dialog : DesktopImageFileDialog();
  const std::optional<std::string> chosen = ask.AskImageFileName(parent, suggestedName);
  if (!chosen) return std::nullopt;
  ImageTarget target{QString::fromStdString(*chosen), vectorSize};
  ExportFormat format;
  if (!FormatOfPath(target.path, format)) {
    target.path += ".png";
    format = ExportFormat::Png;
  }
  if (format == ExportFormat::Png) {
    const std::optional<ExportSize> asked = ask.AskPictureSize(parent, pngSize);
    if (!asked) return std::nullopt;
    target.size = *asked;
  }
  return target;
}

LineChartView::LineChartView(QWidget* parent) : QChartView(parent) {
  // The view's own chart: one set in its place would leave this one to nobody.
  QChart* chart = this->chart();
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  FillChart(*chart, shown_, yTicks_);
  // A large font leaves room for fewer tick labels, which would otherwise be cut to "...".
  connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
    const QList<QAbstractAxis*> vertical = this->chart()->axes(Qt::Vertical);
    if (vertical.isEmpty()) return;
    const double labelHeight = QFontMetricsF(vertical.front()->labelsFont()).height();
    const int labels = static_cast<int>(area.height() / (1.4 * labelHeight));
    // FitAxis may give up to three ticks more than it is asked for.
    const int ticks = std::clamp(labels - 3, 3, kYTicks);
    if (ticks != yTicks_) {
      yTicks_ = ticks;
      FitYAxis(*this->chart(), shown_, yTicks_);
    }
    FitYTitle();
  });
  setRenderHint(QPainter::Antialiasing);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setMouseTracking(true);
  // A graph is looked at, not typed into: clicking it leaves the focus where it is.
  setFocusPolicy(Qt::NoFocus);

  export_ = new QAction("Export...", this);
  export_->setObjectName("Export");
  connect(export_, &QAction::triggered, this, &LineChartView::Export);
  copyData_ = new QAction("Copy Data", this);
  copyData_->setObjectName("CopyData");
  connect(copyData_, &QAction::triggered, this, &LineChartView::CopyData);
}

void LineChartView::SetPlot(PlotData graph) {
  shown_ = std::move(graph);
  FillChart(*chart(), shown_, yTicks_, DisplayColumns());
  FitYTitle();
}

// A y title longer than the plot is high would be cut to "...": it breaks after its
// first comma instead ("Vapour volume fraction," over the compound's name).
void LineChartView::FitYTitle() {
  const QList<QAbstractAxis*> vertical = chart()->axes(Qt::Vertical);
  if (vertical.isEmpty()) return;
  QAbstractAxis* axis = vertical.front();
  const QString title = QString::fromStdString(shown_.yTitle);
  const qsizetype comma = title.indexOf(", ");
  const bool tooLong = QFontMetricsF(axis->titleFont()).horizontalAdvance(title) > chart()->plotArea().height();
  const QString shown = tooLong && comma > 0
                            ? title.left(comma + 1).toHtmlEscaped() + "<br>" + title.mid(comma + 2).toHtmlEscaped()
                            : title;
  if (axis->titleText() != shown) axis->setTitleText(shown);
}

QString LineChartView::DataText() const { return QString::fromStdString(PlotDataText(shown_)); }

void LineChartView::Export() {
  // SVG and PDF are drawn at the window's proportions, in points of the screen.
  const ExportSize onScreen{std::max(width(), kMinExportSide), std::max(height(), kMinExportSide)};
  const std::optional<ImageTarget> target = AskImageTarget(dialog_, this, imageName_.toStdString(), {}, onScreen);
  if (!target) return;
  const ExportOutcome outcome = ExportPlot(shown_, target->path, target->size);
  if (!outcome.written && messages_ != nullptr) messages_->ShowMessage(outcome.message.toStdString());
}

void LineChartView::CopyData() { QApplication::clipboard()->setText(DataText()); }

QString LineChartView::ReadOut(const QPoint& place) const {
  QChart* c = chart();
  const QPointF scenePlace = mapToScene(place);
  double best = kReadOutReach * kReadOutReach;
  const PlotSeries* nearest = nullptr;
  size_t index = 0;
  const auto series = c->series();
  for (size_t s = 0; s < shown_.series.size() && s < static_cast<size_t>(series.size()); ++s) {
    const PlotSeries& ps = shown_.series[s];
    for (size_t i = 0; i < ps.x.size() && i < ps.y.size(); ++i) {
      if (!std::isfinite(ps.x[i]) || !std::isfinite(ps.y[i])) continue;
      const QPointF at = c->mapToPosition(QPointF(ps.x[i], ps.y[i]), series[static_cast<qsizetype>(s)]);
      const double dx = at.x() - scenePlace.x(), dy = at.y() - scenePlace.y();
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        nearest = &ps;
        index = i;
      }
    }
  }
  if (nearest == nullptr) return {};
  return QString::fromStdString(nearest->name) + "\n" + QString::fromStdString(shown_.xTitle) + " = " +
         Number(nearest->x[index]) + "\n" + QString::fromStdString(shown_.yTitle) + " = " + Number(nearest->y[index]);
}

void LineChartView::mouseMoveEvent(QMouseEvent* event) {
  const QString text = ReadOut(event->position().toPoint());
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
  QChartView::mouseMoveEvent(event);
}

void LineChartView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu::exec({export_, copyData_}, event->globalPos(), nullptr, this);
}

}  // namespace morvath
