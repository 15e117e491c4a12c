#pragma once
// The graph side of the binary window: the grid's columns ("Plot X vs X") or the
// phase diagram on a mole or volume basis, the azeotropes marked, "Export...", "Copy
// Data", "Compare models" (Ideal, UNIFAC, NRTL laid over each other) and "Add measured
// data..." with each model's deviation from the points; "Fit NRTL..." fits NRTL to them
// and adds the fitted model ("NRTL (fitted)"), "Copy parameters" copies its sheet row.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/binvle_calculator.h"
#include "calculators/measured_data.h"
#include "calculators/model_comparison.h"
#include "calculators/nrtl_fit.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace morvath {

class CompoundDatabase;
class LineChartView;
class MessageSink;

class BinVLEGraphPanel : public QWidget {
  Q_OBJECT
public:
  BinVLEGraphPanel(const BinVLECalculator& calc, MessageSink& messages, const CompoundDatabase* database,
                   QWidget* parent = nullptr);

  // Draws what the calculator holds; after a Calculate the comparison is made again.
  void Refresh(bool newTable);
  // The lines the list shows after the calculator's: models not compared, deviations.
  const std::vector<std::string>& ExtraLines() const { return extraLines_; }

  // Asks for the measured-data file; the desktop's dialog unless set.
  void SetMeasuredFileDialog(std::function<std::optional<std::string>(QWidget*)> ask) { askFile_ = std::move(ask); }
  void AddMeasuredData();

  // Asks what to fit and the uncertainties (none: cancelled); the desktop's dialog unless set.
  using FitOptionsDialog = std::function<std::optional<NrtlFitOptions>(QWidget*, BinVLEConstant)>;
  void SetFitOptionsDialog(FitOptionsDialog ask) { askFit_ = std::move(ask); }
  void FitNrtl();
  // The last fit, until the table or the measured points change.
  const std::optional<NrtlFit>& Fit() const { return fit_; }
  // The fitted pair's "NRTL" worksheet row into the clipboard.
  void CopyParameters();

  LineChartView* Graph() const { return graph_; }

signals:
  void extraLinesChanged();
  // A fit was made (or refused with its reason): what the capture writes.
  void fitFinished();

private:
  void Draw();
  // Compares the table with the other models and the measured points of path (read
  // again when added, or for a table at the other constant), on the worker with progress
  // and Cancel. False when cancelled or failed: what is shown stays. A file added that is
  // no measured data is said so and leaves what is shown.
  bool Recompare(const std::string& path, bool added = false);
  void ShowDeviations();
  void ForgetFit();
  void EnableButtons();

  const BinVLECalculator& calc_;
  MessageSink& messages_;
  const CompoundDatabase* database_;
  std::function<std::optional<std::string>(QWidget*)> askFile_;
  FitOptionsDialog askFit_;
  std::optional<NrtlFit> fit_;
  std::optional<ModelCurve> fittedCurve_;
  std::vector<ModelCurve> comparison_;
  std::optional<MeasuredData> measured_;
  // The file of the measured points and the table kind they were read for: a table at
  // the other constant reads the file again for its own column.
  std::string measuredPath_;
  BinVLEConstant measuredFor_ = BinVLEConstant::Pressure;
  std::optional<ModelDeviation> ownDeviation_;
  std::vector<std::string> extraLines_;
  bool tableShown_ = false;

  QTabBar* views_;
  QComboBox* basis_;
  LineChartView* graph_;
  QPushButton* export_;
  QPushButton* copyData_;
  QCheckBox* compare_;
  QPushButton* measuredButton_;
  QPushButton* fitButton_;
  QPushButton* copyParameters_;
  QTableWidget* deviations_;
};

}  // namespace morvath
