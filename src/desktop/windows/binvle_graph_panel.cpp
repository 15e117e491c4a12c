#include "desktop/windows/binvle_graph_panel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iterator>

#include "calculators/binvle_plot.h"
#include "desktop/windows/background_run.h"
#include "desktop/windows/line_chart_view.h"
#include "desktop/windows/window_parts.h"
#include "engine/units.h"
#include "workbook/database/compound_database.h"
#include "workbook/ui_ports.h"

namespace morvath {
namespace {

constexpr int kColumnsView = 0;
constexpr int kPhaseView = 1;

std::optional<std::string> DesktopMeasuredFile(QWidget* parent) {
  const QString path =
      QFileDialog::getOpenFileName(parent, "Add Measured Data", LastFileFolder(),
                                   "Measured points (*.csv *.tsv *.txt *.xls *.xlsx *.ods);;All files (*)");
  if (path.isEmpty()) return std::nullopt;
  RememberFileFolder(path);
  return path.toStdString();
}

QDoubleSpinBox* SigmaBox(QWidget* parent, const char* name, double value, double maximum, int decimals) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setDecimals(decimals);
  box->setRange(std::pow(10.0, -decimals), maximum);
  box->setValue(value);
  return box;
}

// "Fit NRTL...": alpha fitted or fixed, and the uncertainties of the measured values.
std::optional<NrtlFitOptions> DesktopFitOptions(QWidget* parent, BinVLEConstant constant) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Fit NRTL");
  auto* form = new QFormLayout(&dialog);
  NrtlFitOptions options;
  auto* alpha = new QCheckBox("Fit alpha too", &dialog);
  alpha->setObjectName("FitAlpha");
  form->addRow(alpha);
  const bool isothermal = constant == BinVLEConstant::Temperature;
  QDoubleSpinBox* along = isothermal ? SigmaBox(&dialog, "SigmaP", 100 * options.sigmaPressure, 100, 4)
                                     : SigmaBox(&dialog, "SigmaT", options.sigmaTemperature, 100, 4);
  form->addRow(isothermal ? "Uncertainty of P (%):" : "Uncertainty of T (K):", along);
  QDoubleSpinBox* y1 = SigmaBox(&dialog, "SigmaY", options.sigmaY1, 1, 4);
  form->addRow("Uncertainty of y1:", y1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  options.fitAlpha = alpha->isChecked();
  if (isothermal)
    options.sigmaPressure = along->value() / 100;
  else
    options.sigmaTemperature = along->value();
  options.sigmaY1 = y1->value();
  return options;
}

QString Fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

}  // namespace

BinVLEGraphPanel::BinVLEGraphPanel(const BinVLECalculator& calc, MessageSink& messages,
                                   const CompoundDatabase* database, QWidget* parent)
    : QWidget(parent),
      calc_(calc),
      messages_(messages),
      database_(database),
      askFile_(DesktopMeasuredFile),
      askFit_(DesktopFitOptions) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  auto* top = new QHBoxLayout;
  views_ = new QTabBar(this);
  views_->setObjectName("GraphView");
  views_->addTab("Plot X vs X");
  views_->addTab("Phase diagram");
  views_->setDrawBase(false);
  basis_ = new QComboBox(this);
  basis_->setObjectName("Basis");
  basis_->addItems({"Mole fractions", "Volume fractions"});
  basis_->setEnabled(false);
  top->addWidget(views_);
  top->addStretch();
  top->addWidget(basis_);
  layout->addLayout(top);

  graph_ = new LineChartView(this);
  graph_->setObjectName("Graph1");
  graph_->SetMessageSink(&messages_);
  layout->addWidget(graph_, 1);

  auto* buttons = new QHBoxLayout;
  export_ = new QPushButton("Export...", this);
  export_->setObjectName("ExportGraph");
  copyData_ = new QPushButton("Copy Data", this);
  copyData_->setObjectName("CopyGraphData");
  compare_ = new QCheckBox("Compare models", this);
  compare_->setObjectName("CompareModels");
  measuredButton_ = new QPushButton("Add measured data...", this);
  measuredButton_->setObjectName("AddMeasuredData");
  fitButton_ = new QPushButton("Fit NRTL...", this);
  fitButton_->setObjectName("FitNrtl");
  copyParameters_ = new QPushButton("Copy parameters", this);
  copyParameters_->setObjectName("CopyNrtlParameters");
  // The graph's buttons, then those of the measured points on a row of their own, so
  // that the window can be made narrow.
  auto* measuredRow = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{export_, copyData_, compare_}) {
    w->setEnabled(false);
    buttons->addWidget(w);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{measuredButton_, fitButton_, copyParameters_}) {
    w->setEnabled(false);
    measuredRow->addWidget(w);
  }
  buttons->addStretch();
  measuredRow->addStretch();
  layout->addLayout(buttons);
  layout->addLayout(measuredRow);

  deviations_ = new QTableWidget(0, 4, this);
  deviations_->setObjectName("Deviations");
  deviations_->setHorizontalHeaderLabels({"Model", "Points", "Mean |dT| (°C)", "Mean |dy1|"});
  deviations_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  deviations_->verticalHeader()->hide();
  deviations_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  deviations_->verticalHeader()->setDefaultSectionSize(20);
  deviations_->setFixedHeight(4 * 20 + 8);
  deviations_->hide();
  layout->addWidget(deviations_);

  connect(views_, &QTabBar::currentChanged, this, [this](int view) {
    basis_->setEnabled(view == kPhaseView && tableShown_);
    Draw();
  });
  connect(basis_, &QComboBox::currentIndexChanged, this, [this] { Draw(); });
  connect(export_, &QPushButton::clicked, graph_, &LineChartView::Export);
  connect(copyData_, &QPushButton::clicked, graph_, &LineChartView::CopyData);
  connect(compare_, &QCheckBox::toggled, this, [this](bool ticked) {
    if (!Recompare(measuredPath_)) {
      // Cancelled: the box goes back to what is shown.
      const QSignalBlocker block(compare_);
      compare_->setChecked(!ticked);
    }
    Draw();
  });
  connect(measuredButton_, &QPushButton::clicked, this, &BinVLEGraphPanel::AddMeasuredData);
  connect(fitButton_, &QPushButton::clicked, this, &BinVLEGraphPanel::FitNrtl);
  connect(copyParameters_, &QPushButton::clicked, this, &BinVLEGraphPanel::CopyParameters);
}

void BinVLEGraphPanel::EnableButtons() {
  for (QWidget* w : std::initializer_list<QWidget*>{export_, copyData_, compare_, measuredButton_})
    w->setEnabled(tableShown_);
  fitButton_->setEnabled(tableShown_ && measured_.has_value());
  copyParameters_->setEnabled(tableShown_ && fit_ && fit_->fitted);
}

void BinVLEGraphPanel::ForgetFit() {
  fit_.reset();
  fittedCurve_.reset();
}

void BinVLEGraphPanel::Refresh(bool newTable) {
  tableShown_ = calc_.Graph().visible;
  if (newTable || !tableShown_) ForgetFit();
  EnableButtons();
  basis_->setEnabled(tableShown_ && views_->currentIndex() == kPhaseView);
  if (!tableShown_ && !extraLines_.empty()) {
    comparison_.clear();
    ownDeviation_.reset();
    extraLines_.clear();
    ShowDeviations();
  }
  if (newTable && !Recompare(measuredPath_)) {
    // Cancelled: what was compared belongs to the table before, so it goes.
    const QSignalBlocker block(compare_);
    compare_->setChecked(false);
    measured_.reset();
    measuredPath_.clear();
    comparison_.clear();
    ownDeviation_.reset();
    extraLines_.clear();
    ShowDeviations();
    emit extraLinesChanged();
  }
  graph_->setVisible(tableShown_);
  if (tableShown_) Draw();
}

bool BinVLEGraphPanel::Recompare(const std::string& path, bool added) {
  const BinVLEConstant constant = calc_.Constant();
  const bool compare = tableShown_ && compare_->isChecked() && database_ != nullptr;
  // The points already read serve again; a file added, or a table at the other constant,
  // reads the file (again).
  const bool read = tableShown_ && !path.empty() && (added || measuredFor_ != constant);
  std::optional<MeasuredData> measured = read ? std::nullopt : measured_;
  std::optional<std::string> fault;
  std::vector<ModelCurve> comparison;
  std::optional<ModelDeviation> own;
  if (tableShown_ && (compare || read || measured)) {
    WorkProgress progress;
    const auto work = [&] {
      if (read) {
        try {
          measured = ReadMeasuredFile(path, constant);
        } catch (const MeasuredDataError& e) {
          fault = e.what();
          if (added) return;
        }
      }
      const int points = measured ? static_cast<int>(measured->points.size()) : 0;
      progress.total.store(points * (compare ? static_cast<int>(std::size(kComparedModels)) : 1));
      if (compare)
        comparison = CompareModels(calc_.State(), database_->UnifacSheet, database_->NrtlSheet,
                                   measured ? &*measured : nullptr, constant, calc_.Bubble, &progress);
      else if (measured)
        own = DeviationFrom(calc_.State(), *measured, constant, &progress);
    };
    try {
      RunWhileBusy(window(), measured || read ? "Comparing with the measured points..." : "Comparing models...", work,
                   &progress);
    } catch (const std::exception& e) {
      messages_.ShowMessage(std::string("The comparison failed: ") + e.what());
      return false;
    }
    if (progress.stop.load()) return false;
  }
  if (fault) {
    messages_.ShowMessage(*fault);
    // A new file that is no measured data leaves what is shown; the file read again for
    // the other constant lacks that constant's column: its points are dropped.
    if (added) return true;
  }
  measured_ = std::move(measured);
  measuredPath_ = path;
  measuredFor_ = constant;
  comparison_ = std::move(comparison);
  ownDeviation_ = own;
  extraLines_.clear();
  if (measured_)
    if (const auto warning = MeasuredConditionWarning(*measured_, constant, calc_.State().SysPress,
                                                      calc_.State().SysTemp - kKelvinOffset))
      extraLines_.push_back(*warning);
  for (const std::string& line : ComparisonLines(comparison_)) extraLines_.push_back(line);
  for (std::string& line : ComparedResultLines(comparison_, constant)) extraLines_.push_back(std::move(line));
  if (ownDeviation_) {
    ModelCurve ownCurve;
    ownCurve.model = calc_.State().ThermoModel;
    ownCurve.deviation = ownDeviation_;
    for (const std::string& line : DeviationLines({ownCurve})) extraLines_.push_back(line);
  } else {
    for (const std::string& line : DeviationLines(comparison_)) extraLines_.push_back(line);
  }
  if (fit_)
    for (const std::string& line : NrtlFitLines(*fit_)) extraLines_.push_back(line);
  EnableButtons();
  ShowDeviations();
  emit extraLinesChanged();
  return true;
}

void BinVLEGraphPanel::ShowDeviations() {
  const bool isothermal = calc_.Constant() == BinVLEConstant::Temperature;
  deviations_->setHorizontalHeaderLabels(
      {"Model", "Points", isothermal ? "Mean |dP| (mm Hg)" : "Mean |dT| (°C)", "Mean |dy1|"});
  std::vector<std::pair<std::string, ModelDeviation>> rows;
  if (ownDeviation_) rows.emplace_back(calc_.State().ThermoModel, *ownDeviation_);
  for (const ModelCurve& c : comparison_)
    if (c.deviation) rows.emplace_back(c.model, *c.deviation);
  if (fittedCurve_ && fittedCurve_->deviation) rows.emplace_back(fittedCurve_->model, *fittedCurve_->deviation);
  // Room for a row more than the three models when the fitted one joins them.
  deviations_->setFixedHeight((std::max(static_cast<int>(rows.size()), 3) + 1) * 20 + 8);
  deviations_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ModelDeviation& d = rows[r].second;
    const int alongPoints = isothermal ? d.pressurePoints : d.temperaturePoints;
    const double along = isothermal ? d.pressure : d.temperature;
    const QString cells[] = {QString::fromStdString(rows[r].first),
                             QString::number(std::max(alongPoints, d.vapourPoints)),
                             alongPoints > 0 ? Fixed(along, 2) : QString(),
                             d.vapourPoints > 0 ? Fixed(d.y1, 4) : QString()};
    for (int c = 0; c < 4; ++c) deviations_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  deviations_->setVisible(!rows.empty());
}

void BinVLEGraphPanel::Draw() {
  if (!tableShown_) return;
  const MixtureState& s = calc_.State();
  BinaryPlotInput input;
  input.name1 = s.Cmpds[1].Name;
  input.name2 = s.Cmpds[2].Name;
  input.pressure = s.SysPress;
  input.constant = calc_.Constant();
  input.temperature = s.SysTemp - kKelvinOffset;
  input.state = &s;
  input.measured = measured_ ? &*measured_ : nullptr;
  if (comparison_.empty()) {
    input.curves.push_back({s.ThermoModel, &calc_.Data(), calc_.Azeotropes().found, calc_.LiquidRanges()});
  } else {
    for (const ModelCurve& c : comparison_)
      if (c.Computed()) input.curves.push_back({c.model, &c.table, c.azeotropes.found, c.liquidRanges});
  }
  if (fittedCurve_)
    input.curves.push_back(
        {fittedCurve_->model, &fittedCurve_->table, fittedCurve_->azeotropes.found, fittedCurve_->liquidRanges});
  PlotData graph;
  if (views_->currentIndex() == kPhaseView) {
    const CompositionBasis basis = basis_->currentIndex() == 0 ? CompositionBasis::Mole : CompositionBasis::Volume;
    graph = BinaryPlot(input, BinaryPlotKind::TXY, basis);
  } else {
    const bool diagonal = calc_.Graph().sets.size() > 1;
    graph = ColumnPlot(input, calc_.XAxisCol(), calc_.YAxisCol(), diagonal);
  }
  graph_->SetImageName(QString::fromStdString(input.name1 + " " + input.name2) +
                       (views_->currentIndex() == kPhaseView ? " phase diagram.png" : " graph.png"));
  graph_->SetPlot(graph);
}

void BinVLEGraphPanel::AddMeasuredData() {
  const std::optional<std::string> path = askFile_(this);
  if (!path) return;
  // New points are compared anew: a fit to the points shown before is forgotten.
  ForgetFit();
  Recompare(*path, true);
  Draw();
}

// The fit and the fitted curve on the worker, from the table's state and the points shown.
void BinVLEGraphPanel::FitNrtl() {
  if (!tableShown_ || !measured_) return;
  const BinVLEConstant constant = calc_.Constant();
  const std::optional<NrtlFitOptions> options = askFit_(this, constant);
  if (!options) return;
  const CellTable none;
  const CellTable& sheet = database_ != nullptr ? database_->NrtlSheet : none;
  NrtlFit fit;
  std::optional<ModelCurve> curve;
  WorkProgress progress;  // its Cancel ends the fit unfitted
  try {
    RunWhileBusy(
        window(), "Fitting NRTL...",
        [&] {
          fit = morvath::FitNrtl(calc_.State(), sheet, *measured_, constant, *options, &progress);
          if (fit.fitted) curve = FittedNrtlCurve(calc_.State(), fit.parameters, &*measured_, constant, calc_.Bubble);
        },
        &progress);
  } catch (const std::exception& e) {
    messages_.ShowMessage(std::string("The fit failed: ") + e.what());
    return;
  }
  fit_ = std::move(fit);
  fittedCurve_ = std::move(curve);
  Recompare(measuredPath_);
  Draw();
  emit fitFinished();
}

void BinVLEGraphPanel::CopyParameters() {
  if (!fit_ || !fit_->fitted) return;
  const MixtureState& s = calc_.State();
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(NrtlSheetRow(s.Cmpds[1].Name, s.Cmpds[2].Name, fit_->parameters)));
}

}  // namespace morvath
