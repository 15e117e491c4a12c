#include "desktop/results_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "desktop/sheet_model.h"

namespace morvath {

namespace {

SheetModel* ModelOf(QWidget* page) {
  auto* view = qobject_cast<QTableView*>(page);
  return view == nullptr ? nullptr : static_cast<SheetModel*>(view->model());
}

void ApplySpans(QTableView* view, const SheetModel& model) {
  view->clearSpans();
  for (const RunOnText& text : model.RunOnTexts()) view->setSpan(text.row, text.col, 1, text.span);
}

}  // namespace

ResultsWindow::ResultsWindow(ResultsWorkbook& results, SaveDialog& saveDialog, MessageSink& messages, QWidget* parent)
    : QMainWindow(parent),
      results_(results),
      saveDialog_(saveDialog),
      messages_(messages),
      tabs_(new QTabWidget(this)) {
  setObjectName("ResultsWindow");
  setWindowTitle(QString::fromStdString(kResultsCaption));
  tabs_->setTabPosition(QTabWidget::South);
  tabs_->setDocumentMode(true);
  setCentralWidget(tabs_);
  BuildMenus();
  const int em = fontMetrics().horizontalAdvance('M');
  resize(60 * em, 36 * fontMetrics().height());
}

void ResultsWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  QAction* save = file->addAction("&Save As...", this, &ResultsWindow::SaveAs);
  save->setObjectName("ResultsSaveAs");
  save->setShortcut(QKeySequence::Save);
  // While there are results this window exists, so every window of the program saves
  // them with the same keys.
  save->setShortcutContext(Qt::ApplicationShortcut);
  QAction* closeAction = file->addAction("&Close", this, &QWidget::close);
  closeAction->setObjectName("ResultsClose");
  QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
  if (!closeKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_W))) closeKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_W));
  closeAction->setShortcuts(closeKeys);
}

void ResultsWindow::SaveAs() { results_.SaveResultsAs(saveDialog_, messages_); }

void ResultsWindow::ShowMinimized() {
  Refresh();
  showMinimized();
}

void ResultsWindow::SetVisible() {
  if (!isVisible()) showMinimized();
}

void ResultsWindow::Raise() {
  Refresh();
  showNormal();
  raise();
  activateWindow();
}

void ResultsWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void ResultsWindow::ArrangeCascade() {}  // one window: nothing to arrange

QTableView* ResultsWindow::SheetView(int position) const {
  return qobject_cast<QTableView*>(tabs_->widget(position - 1));
}

QTableView* ResultsWindow::NewSheetView(const Worksheet& sheet) {
  auto* view = new QTableView(tabs_);
  auto* model = new SheetModel(sheet, view);
  view->setModel(model);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  // A number too long for its column keeps its leading digits.
  view->setTextElideMode(Qt::ElideRight);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  view->horizontalHeader()->setDefaultSectionSize(10 * fontMetrics().horizontalAdvance('0'));
  // The numbers of a column are alike: a few hundred rows tell its width.
  view->horizontalHeader()->setResizeContentsPrecision(200);
  ApplySpans(view, *model);
  FitColumns(view);
  return view;
}

void ResultsWindow::FitColumns(QTableView* view) {
  const int least = view->horizontalHeader()->defaultSectionSize();
  const int cols = view->model()->columnCount();
  QAbstractItemView* items = view;
  for (int c = 0; c < cols; ++c) view->setColumnWidth(c, std::max(least, items->sizeHintForColumn(c)));
}

void ResultsWindow::Refresh() {
  std::vector<const Worksheet*> sheets;
  if (const Workbook* book = results_.ResultsBook()) {
    for (int i = 1; i <= book->Count(); ++i) sheets.push_back(&book->ByPosition(i));
  }
  // The pages up to the first one whose worksheet is no longer in its place stay.
  int kept = 0;
  while (kept < tabs_->count() && kept < static_cast<int>(sheets.size()) &&
         &ModelOf(tabs_->widget(kept))->Sheet() == sheets[static_cast<size_t>(kept)])
    ++kept;
  while (tabs_->count() > kept) {
    QWidget* page = tabs_->widget(tabs_->count() - 1);
    tabs_->removeTab(tabs_->count() - 1);
    delete page;
  }
  for (int i = 0; i < kept; ++i) {
    auto* view = qobject_cast<QTableView*>(tabs_->widget(i));
    SheetModel* model = ModelOf(view);
    if (model->Sheet().Name() != tabs_->tabText(i).toStdString())
      tabs_->setTabText(i, QString::fromStdString(model->Sheet().Name()));
    if (!model->Stale()) continue;
    model->Update();
    ApplySpans(view, *model);
    FitColumns(view);
  }
  for (size_t i = static_cast<size_t>(kept); i < sheets.size(); ++i)
    tabs_->addTab(NewSheetView(*sheets[i]), QString::fromStdString(sheets[i]->Name()));
  // The newest capture is the last worksheet: show it.
  if (static_cast<int>(sheets.size()) > kept || tabs_->currentIndex() < 0) tabs_->setCurrentIndex(tabs_->count() - 1);
}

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
      if (results_.HasUnsavedCaptures()) {  // cancelled or failed: keep them open
        event->ignore();
        return;
      }
    }
  }
  results_.CloseResultsBook();
  Refresh();
  event->accept();
}

}  // namespace morvath
