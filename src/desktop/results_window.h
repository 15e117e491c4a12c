#pragma once
// "Morvath Results": shows the results workbook, one tab per worksheet, in place of a
// spreadsheet application.
#include <QMainWindow>

#include "workbook/results/results_workbook.h"
#include "workbook/ui_ports.h"

class QTabWidget;
class QTableView;

namespace morvath {

class ResultsWindow : public QMainWindow, public ResultsApplication {
  Q_OBJECT
public:
  ResultsWindow(ResultsWorkbook& results, SaveDialog& saveDialog, MessageSink& messages, QWidget* parent = nullptr);

  void ShowMinimized() override;
  void SetVisible() override;
  void SetCaption(const std::string& caption) override;
  void ArrangeCascade() override;

  // Shows the window as it is now, neither hidden nor minimised, above the others.
  void Raise();

  // Shows the workbook's worksheets as they are now. Only worksheets that changed since
  // they were last shown are read again.
  void Refresh();
  // The table showing the worksheet at position (1-based), or nullptr.
  QTableView* SheetView(int position) const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildMenus();
  void SaveAs();
  void FitColumns(QTableView* view);
  QTableView* NewSheetView(const Worksheet& sheet);

  ResultsWorkbook& results_;
  SaveDialog& saveDialog_;
  MessageSink& messages_;
  QTabWidget* tabs_;
};

}  // namespace morvath
