#include "shell/results_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>
#include <iterator>

#include "calculators/number_text.h"

namespace morvath {

namespace {

QString CellText(const CellValue& cell) {
  if (cell.isText()) return QString::fromStdString(cell.text());
  if (cell.isNumber()) return QString::fromStdString(PlainNumber(cell.number()));
  return {};
}

QTableWidget* SheetView(const Worksheet& sheet, QWidget* parent) {
  const int rows = sheet.LastRow();
  const int cols = sheet.LastCol();
  auto* table = new QTableWidget(rows, cols, parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Spreadsheet-style column letters.
  QStringList letters;
  for (int c = 0; c < cols; ++c) {
    QString name;
    for (int n = c + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar('A' + (n - 1) % 26));
    letters << name;
  }
  table->setHorizontalHeaderLabels(letters);
  table->setTextElideMode(Qt::ElideNone);
  table->setWordWrap(false);
  // Only the used cells, in row order: a capture's block is small beside its extent.
  const Worksheet::CellMap& cells = sheet.UsedCells();
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    const auto [r, c] = it->first;
    const CellValue& cell = it->second;
    auto* item = new QTableWidgetItem(CellText(cell));
    if (cell.isNumber()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(r - 1, c - 1, item);
    if (!cell.isText()) continue;
    // A text runs on over the empty cells to its right, as in a spreadsheet.
    const auto next = std::next(it);
    const int end = next != cells.end() && next->first.first == r ? next->first.second : cols + 1;
    if (end - c > 1) table->setSpan(r - 1, c - 1, 1, end - c);
  }
  table->horizontalHeader()->setDefaultSectionSize(80);
  table->verticalHeader()->setDefaultSectionSize(20);
  return table;
}

}  // namespace

ResultsWindow::ResultsWindow(ResultsWorkbook& results, SaveDialog& saveDialog, MessageSink& messages, QWidget* parent)
    : QMainWindow(parent), results_(results), saveDialog_(saveDialog), messages_(messages), tabs_(new QTabWidget(this)) {
  setWindowTitle(QString::fromStdString(kResultsCaption));
  tabs_->setTabPosition(QTabWidget::South);
  tabs_->setDocumentMode(true);
  setCentralWidget(tabs_);
  resize(760, 480);
}

void ResultsWindow::ShowMinimized() {
  Refresh();
  showMinimized();
}

// A minimized window still counts as visible, so one that is already open is left as it is.
void ResultsWindow::SetVisible() {
  if (!isVisible()) showMinimized();
}

void ResultsWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void ResultsWindow::ArrangeCascade() {}  // one window: nothing to arrange

void ResultsWindow::Refresh() {
  while (tabs_->count() > 0) {
    QWidget* page = tabs_->widget(0);
    tabs_->removeTab(0);
    delete page;
  }
  const Workbook* book = results_.ResultsBook();
  if (book == nullptr) return;
  for (int i = 1; i <= book->Count(); ++i) {
    const Worksheet& sheet = book->ByPosition(i);
    tabs_->addTab(SheetView(sheet, tabs_), QString::fromStdString(sheet.Name()));
  }
  // The newest capture is the last worksheet: show it.
  tabs_->setCurrentIndex(tabs_->count() - 1);
}

// Cancel leaves the window and the workbook untouched, and Discard goes straight on to closing
// both.
void ResultsWindow::closeEvent(QCloseEvent* event) {
  if (results_.HasUnsavedCaptures()) {
    const auto answer = QMessageBox::question(this, "Morvath", "Save the results before closing them?",
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (answer == QMessageBox::Cancel) {
      event->ignore();
      return;
    }
    if (answer == QMessageBox::Save) {
      results_.SaveResultsAs(saveDialog_, messages_);
      // Asking again is how the outcome of the save is found out here.
      if (results_.HasUnsavedCaptures()) {  // cancelled or failed: keep them open
        event->ignore();
        return;
      }
    }
  }
  results_.CloseResultsBook();
  // With the workbook closed, Refresh finds no worksheets and removes the remaining tabs.
  Refresh();
  event->accept();
}

}  // namespace morvath
