#include "calculators/windows/window_parts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <vector>

namespace morvath {

QFont BoldLabelFont(const QFont& base) {
  QFont font = base;
  font.setPointSizeF(9.75);
  font.setBold(true);
  return font;
}

// Qt hides a visible widget when its window flags change, so call this before the window is shown.
void SetCalculatorWindowFlags(QWidget* window) {
  window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

QLabel* AddBorderedLabel(QWidget* parent, const QString& name, const QRect& place) {
  QLabel* label = AddLabel(parent, name, QString(), place);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMargin(2);
  return label;
}

void AddRuledBox(QWidget* parent, const QString& prefix, int firstNumber, const QRect& place) {
  const QRect sides[4] = {
      QRect(place.left(), place.top(), place.width(), 1),     // top
      QRect(place.left(), place.bottom(), place.width(), 1),  // bottom
      QRect(place.left(), place.top(), 1, place.height()),    // left
      QRect(place.right(), place.top(), 1, place.height()),   // right
  };
  for (int i = 0; i < 4; ++i) {
    auto* line = new QFrame(parent);
    line->setObjectName(prefix + QString::number(firstNumber + i));
    line->setFrameShape(QFrame::Box);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setGeometry(sides[i]);
  }
}

// Delivers the queued calls of this thread's objects, not just the field checks, then compares
// counts: 2 before and 3 after means a check refused, while earlier refusals do not matter.
bool LeaveRefusals::WaitingChecksPassed() {
  const int before = count_;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  return count_ == before;
}

void PressOnEnter(QWidget* window, std::function<QAbstractButton*()> button) {
  auto* enter = new QAction(window);
  enter->setObjectName("PressOnEnter");
  enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  // The button is looked up at each press, so it can change with the window's state.
  QObject::connect(enter, &QAction::triggered, window, [button = std::move(button)] {
    QAbstractButton* target = button();
    if (target == nullptr || !target->isEnabled() || !target->isVisible()) return;
    target->setFocus(Qt::ShortcutFocusReason);
    target->click();
  });
  window->addAction(enter);
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
}

}  // namespace morvath
