#include "desktop/windows/numeric_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "calculators/field_input.h"

namespace morvath {

NumericField::NumericField(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight); }

void NumericField::SetLeaveCheck(std::function<std::optional<std::string>(const std::string&)> check,
                                 std::function<void(const std::string&)> showMessage) {
  check_ = std::move(check);
  showMessage_ = std::move(showMessage);
}

void NumericField::keyPressEvent(QKeyEvent* event) {
  // Only typed characters go through the filter; moving the cursor does not.
  int code = 0;
  if (event->key() == Qt::Key_Backspace) {
    code = kBackspaceKey;
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    code = 13;
  } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
    code = event->text().at(0).unicode();
  } else {
    QLineEdit::keyPressEvent(event);
    return;
  }
  bool beep = false;
  const int accepted = refuseAll_ ? 0 : FilterNumericKey(code, beep);
  if (accepted == 0) {
    QApplication::beep();
    emit keyRefused();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumericField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) ++entries_;
  if (!refuseAll_) selectAll();
}

void NumericField::mousePressEvent(QMouseEvent* event) { QLineEdit::mousePressEvent(event); }

void NumericField::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  // A click selects the whole text, as entering the field does.
  if (!refuseAll_) selectAll();
  emit clicked();
}

void NumericField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The check runs once the focus has moved, so that its message box does not fight
  // the focus change that is under way.
  if (check_ && !checking_ && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    QTimer::singleShot(0, this, [this, entry = entries_] {
      // Entered again before the check came round: the text is still being edited, and
      // leaving it this time posts a check of its own.
      if (entry == entries_) RunLeaveCheck();
    });
  else
    emit left();
}

void NumericField::RunLeaveCheck() {
  if (!isVisible() || !isEnabled()) return;
  checking_ = true;
  const std::optional<std::string> message = check_(TextStd());
  if (message) {
    if (showMessage_) showMessage_(*message);
    setFocus(Qt::OtherFocusReason);
    selectAll();
  }
  checking_ = false;
  emit left();
}

}  // namespace morvath
