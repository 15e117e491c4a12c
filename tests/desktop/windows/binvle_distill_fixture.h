#pragma once
#include <QAbstractButton>
// Opens the binary VLE or distillation window on the bundled database as "Next >>"
// does, finds its controls by name and drives them as a user would.
#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "desktop/windows/line_chart_view.h"
#include "desktop/windows/opened_window_fixture.h"

namespace morvath::windowtest {

using morvath::testing::RecordingMessages;

struct CountingResultsWindow : ResultsApplication {
  void ShowMinimized() override { ++shownMinimized; }
  void SetVisible() override {}
  void SetCaption(const std::string&) override {}
  void ArrangeCascade() override {}
  int shownMinimized = 0;
};

// Answers the image dialog with a path given in advance.
struct ScriptedImageDialog : ImageFileDialog {
  std::optional<std::string> AskImageFileName(QWidget*, const std::string& suggested) override {
    asked.push_back(suggested);
    return answer;
  }
  std::optional<ExportSize> AskPictureSize(QWidget*, const ExportSize& proposed) override {
    return size ? size : std::optional<ExportSize>(proposed);
  }
  std::optional<std::string> answer;
  std::vector<std::string> asked;
  std::optional<ExportSize> size;
};

// Open takes Calculation::BinVLE or Calculation::Distill.
class CalculatorWindowFixture : public morvath::testing::OpenedWindowFixture<CountingResultsWindow> {
protected:
  // The text as shown: a button's mnemonic marker left out.
  std::string Text(const QString& name) const {
    QString text = Find<QWidget>(name)->property("text").toString();
    if (qobject_cast<QAbstractButton*>(Find<QWidget>(name)) != nullptr) text.remove('&');
    return text.toStdString();
  }
  bool Enabled(const QString& name) const { return Find<QWidget>(name)->isEnabled(); }

  void Click(const QString& name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }

  // The data sets of a graph, each a line series.
  // Lines and point sets alike.
  static std::vector<QXYSeries*> SeriesOf(LineChartView* graph) {
    std::vector<QXYSeries*> sets;
    for (QAbstractSeries* s : graph->chart()->series()) sets.push_back(qobject_cast<QXYSeries*>(s));
    return sets;
  }
};

}  // namespace morvath::windowtest
