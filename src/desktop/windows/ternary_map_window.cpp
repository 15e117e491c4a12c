#include "desktop/windows/ternary_map_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "desktop/windows/line_chart_view.h"
#include "desktop/windows/numeric_field.h"

namespace morvath {

TernaryMapWindow::TernaryMapWindow(const CalculatorWindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("frmTernaryMap");
  setWindowTitle(QString::fromStdString("Ternary Map (" + context_.state.ThermoModel + ")"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel("System &Pressure (mm Hg)", this);
  pressureField_ = new NumericField(this);
  pressureField_->setObjectName("PressureField");
  pressureField_->setText("760");
  label->setBuddy(pressureField_);
  MessageSink& messages = context_.messages;
  pressureField_->SetLeaveCheck([](const std::string& text) { return ValidateField(FieldKind::Pressure, text); },
                                [&messages](const std::string& m) { messages.ShowMessage(m); });
  volumeBasis_ = new QCheckBox("&Volume fractions", this);
  isotherms_ = new QCheckBox("&Isotherms", this);
  capture_ = new QCheckBox("Capture C&alculation", this);
  capture_->setObjectName("Check1");
  calculate_ = new QPushButton("&Calculate", this);
  calculate_->setDefault(true);
  auto* exportButton = new QPushButton("&Export...", this);
  auto* copyButton = new QPushButton("Cop&y Data", this);
  row->addWidget(label);
  row->addWidget(pressureField_);
  row->addWidget(volumeBasis_);
  row->addWidget(isotherms_);
  row->addWidget(capture_);
  row->addStretch(1);
  row->addWidget(calculate_);
  row->addWidget(exportButton);
  row->addWidget(copyButton);
  layout->addLayout(row);
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->setMaximumHeight(fontMetrics().height() * 8);
  layout->addWidget(list_);
  chart_ = new LineChartView(this);
  chart_->SetMessageSink(&context_.messages);
  chart_->SetImageName("ternary-map.png");
  chart_->setMinimumSize(520, 420);
  chart_->viewport()->installEventFilter(this);
  chart_->viewport()->setMouseTracking(true);
  layout->addWidget(chart_, 1);
  readOut_ = new QLabel(this);
  layout->addWidget(readOut_);
  connect(calculate_, &QPushButton::clicked, this, &TernaryMapWindow::Calculate);
  connect(volumeBasis_, &QCheckBox::toggled, this, &TernaryMapWindow::ShowPlot);
  // Drawn on demand: a further lattice of bubble points.
  connect(isotherms_, &QCheckBox::toggled, this, [this](bool on) {
    if (!computed_) return;
    if (on && map_.isotherms.empty()) AddIsotherms(context_.state, pressure_, map_);
    ShowPlot();
  });
  connect(exportButton, &QPushButton::clicked, chart_, &LineChartView::Export);
  connect(copyButton, &QPushButton::clicked, chart_, &LineChartView::CopyData);
}

void TernaryMapWindow::Calculate() {
  const std::string text = pressureField_->TextStd();
  if (const std::optional<std::string> refusal = ValidateField(FieldKind::Pressure, text)) {
    context_.messages.ShowMessage(*refusal);
    return;
  }
  pressure_ = TextValue(text);
  map_ = ComputeTernaryMap(context_.state, pressure_);
  if (isotherms_->isChecked() && map_.singular.refusal.empty()) AddIsotherms(context_.state, pressure_, map_);
  list_->clear();
  if (!map_.singular.refusal.empty()) {
    computed_ = false;
    list_->addItem(QString::fromStdString(map_.singular.refusal));
    chart_->SetPlot(PlotData{});
    return;
  }
  computed_ = true;
  const AzeotropeListing listing = ListTernaryMap(context_.state, pressure_, map_);
  for (const std::string& line : listing.lines) list_->addItem(QString::fromStdString(line));
  ShowPlot();
  if (capture_->isChecked()) {
    CaptureTarget target(context_.results, context_.resultsApp);
    const CaptureReport report = CaptureTernaryMap(target, listing, map_);
    if (report.status != CaptureReport::Status::Written) context_.messages.ShowMessage(report.text);
    if (report.status != CaptureReport::Status::Failed && context_.resultsChanged) context_.resultsChanged();
  }
}

void TernaryMapWindow::ShowPlot() {
  if (!computed_) return;
  TernaryMap shown = map_;
  if (!isotherms_->isChecked()) shown.isotherms.clear();
  chart_->SetPlot(TernaryMapPlot(context_.state, pressure_, shown, volumeBasis_->isChecked()));
}

void TernaryMapWindow::ShowReadOutAt(const QPoint& place) {
  if (!computed_ || chart_->chart()->series().isEmpty()) return;
  const QPointF value = chart_->chart()->mapToValue(chart_->mapToScene(place), chart_->chart()->series().front());
  const std::optional<std::array<double, 3>> x = TriangleComposition(value.x(), value.y());
  readOut_->setText(x ? QString::fromStdString(MapReadOut(context_.state, pressure_, *x, volumeBasis_->isChecked()))
                      : QString());
}

bool TernaryMapWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == chart_->viewport() && event->type() == QEvent::MouseMove)
    ShowReadOutAt(static_cast<QMouseEvent*>(event)->pos());
  return QWidget::eventFilter(watched, event);
}

QWidget* CreateTernaryMapWindow(const CalculatorWindowContext& context) { return new TernaryMapWindow(context); }

}  // namespace morvath
