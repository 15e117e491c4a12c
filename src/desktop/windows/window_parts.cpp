#include "desktop/windows/window_parts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "workbook/ui_ports.h"

namespace morvath {

QFont BoldLabelFont(const QFont& base) {
  QFont font = base;
  font.setPointSizeF(std::max(9.75, base.pointSizeF()));
  font.setBold(true);
  return font;
}

void SetCalculatorWindowFlags(QWidget* window) {
  window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* AddBorderedLabel(QWidget* parent, const QString& name) {
  QLabel* label = AddLabel(parent, name, QString());
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMargin(2);
  return label;
}

RuledBox::RuledBox(QWidget* parent, const QString& prefix, int firstNumber) : QWidget(parent) {
  for (int i = 0; i < 4; ++i) {
    auto* line = new QFrame(this);
    line->setObjectName(prefix + QString::number(firstNumber + i));
    line->setFrameShape(QFrame::Box);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    sides_[i] = line;
  }
}

void RuledBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect box = rect();
  sides_[0]->setGeometry(box.left(), box.top(), box.width(), 1);
  sides_[1]->setGeometry(box.left(), box.bottom(), box.width(), 1);
  sides_[2]->setGeometry(box.left(), box.top(), 1, box.height());
  sides_[3]->setGeometry(box.right(), box.top(), 1, box.height());
}

void SetFieldWidth(QWidget* field, int designPixels) {
  const int digits = field->fontMetrics().horizontalAdvance(QString(8, '0')) + 12;
  field->setFixedWidth(std::max(designPixels, digits));
}

std::function<void(const std::string&)> LeaveRefusals::ShowingThrough(MessageSink& messages) {
  return [this, &messages](const std::string& message) {
    ++count_;
    messages.ShowMessage(message);
  };
}

bool LeaveRefusals::WaitingChecksPassed() {
  const int before = count_;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  return count_ == before;
}

void PressOnEnter(QWidget* window, std::function<QAbstractButton*()> button) {
  auto* enter = new QAction(window);
  enter->setObjectName("PressOnEnter");
  enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  QObject::connect(enter, &QAction::triggered, window, [button = std::move(button)] {
    QAbstractButton* target = button();
    if (target == nullptr || !target->isEnabled() || !target->isVisible()) return;
    target->setFocus(Qt::ShortcutFocusReason);
    target->click();
  });
  window->addAction(enter);
}

namespace {
QString& lastFileFolder() {
  static QString folder;
  return folder;
}
}  // namespace

QString LastFileFolder() { return lastFileFolder(); }

void RememberFileFolder(const QString& chosenFile) {
  if (!chosenFile.isEmpty()) lastFileFolder() = QFileInfo(chosenFile).absolutePath();
}

QString InLastFileFolder(const QString& name) {
  if (lastFileFolder().isEmpty() || name.contains('/')) return name;
  return QDir(lastFileFolder()).filePath(name);
}

void CloseOnEscape(QWidget* window) {
  auto* close = new QAction(window);
  close->setObjectName("CloseOnEscape");
  close->setShortcut(Qt::Key_Escape);
  close->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(close, &QAction::triggered, window, &QWidget::close);
  window->addAction(close);
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
}

int ListLineHeight(QListWidget* list) {
  if (list->count() > 0) return list->sizeHintForRow(0);
  // An empty list measures a line of its own, taken away again.
  list->addItem("Xg");
  const int height = list->sizeHintForRow(0);
  delete list->takeItem(0);
  return height;
}

void SelectLastLineShowingTop(QListWidget* list) {
  if (list->count() == 0) return;
  list->setCurrentRow(list->count() - 1);
  list->scrollToTop();
}

void KeepButtonCaptionsWhole(QWidget* window) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    // The width the window gave it first is its design's.
    QVariant design = button->property("morvathDesignWidth");
    if (!design.isValid()) {
      design = button->minimumWidth();
      button->setProperty("morvathDesignWidth", design);
    }
    const int least = std::max(design.toInt(), button->sizeHint().width());
    if (button->minimumWidth() != least) button->setMinimumWidth(least);
  }
}

}  // namespace morvath
