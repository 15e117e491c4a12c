#include "desktop/compound_picker.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace morvath {

CompoundPicker::CompoundPicker(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Enter must never add the typed text to the list.
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(20);
  completer_ = new QCompleter(model(), this);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  completer_->setFilterMode(Qt::MatchContains);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setMaxVisibleItems(12);
  setCompleter(completer_);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { typed_ = text; });
  // A name picked from the offers replaces the typed text for good: a later end of the
  // editing (Tab, a click elsewhere) must not bring the typed text back. (The combo box
  // takes the pick from this overload; the text overload may never come.)
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this] { typed_.clear(); });
  // Connected after the combo box's own handler, which, with a completer that ignores
  // letter case, takes the first name equal to the text in any case.
  connect(lineEdit(), &QLineEdit::editingFinished, this, &CompoundPicker::SettleTypedText);
  // The completer sets the text before the combo box moves to the item.
  connect(this, &QComboBox::currentTextChanged, this, &CompoundPicker::ShowNoteOfCurrent);
  connect(this, &QComboBox::currentIndexChanged, this, &CompoundPicker::ShowNoteOfCurrent);
  connect(this, &QComboBox::currentTextChanged, this, [this] { updateGeometry(); });
}

void CompoundPicker::SetCompounds(const QStringList& names, const std::unordered_map<std::string, std::string>& notes,
                                  int chosen, int listWidth) {
  const QSignalBlocker block(this);
  clear();
  addItems(names);
  if (!notes.empty()) {
    for (int i = 0; i < names.size(); ++i) {
      const auto it = notes.find(names[i].toStdString());
      if (it != notes.end()) setItemData(i, QString::fromStdString(it->second), Qt::ToolTipRole);
    }
  }
  setCurrentIndex(chosen);
  typed_.clear();
  ShowNoteOfCurrent();
  // Both lists are as wide as the longest name, however narrow the picker.
  view()->setMinimumWidth(listWidth);
  completer_->popup()->setMinimumWidth(listWidth);
}

int CompoundPicker::ListWidth(const QStringList& names) const {
  const QFontMetrics metrics(view()->font());
  int widest = 0;
  for (const QString& name : names) widest = std::max(widest, metrics.horizontalAdvance(name));
  return widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * view()->frameWidth() + 12;
}

QSize CompoundPicker::sizeHint() const {
  const QSize hint = QComboBox::sizeHint();
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The line's own margins and cursor come on top of the text.
  const QSize text(fontMetrics().horizontalAdvance(currentText()) + 2 * fontMetrics().averageCharWidth(),
                   fontMetrics().height());
  return hint.expandedTo(QSize(style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width(), 0));
}

void CompoundPicker::showPopup() {
  if (beforePopup) beforePopup();
  QComboBox::showPopup();
}

// The typed text settles on a name only when it is that name exactly (the last item
// of that name, as "Next >>" takes the last row), or the one name equal to it ignoring
// letter case; otherwise it stays as typed.
void CompoundPicker::SettleTypedText() {
  if (typed_.isEmpty()) return;
  QAbstractItemView* popup = completer_->popup();
  // A name picked in the completer's list is taken by the completer itself.
  if (popup->isVisible() && popup->selectionModel()->isSelected(popup->currentIndex())) return;
  const QString text = typed_;
  typed_.clear();
  int exact = -1, caseless = -1, caselessCount = 0;
  for (int i = 0; i < count(); ++i) {
    const QString item = itemText(i);
    if (item == text) exact = i;
    if (item.compare(text, Qt::CaseInsensitive) == 0) {
      caseless = i;
      ++caselessCount;
    }
  }
  if (exact >= 0) {
    setCurrentIndex(exact);
  } else if (caselessCount == 1) {
    setCurrentIndex(caseless);
  } else {
    setEditText(text);
  }
}

void CompoundPicker::ShowNoteOfCurrent() {
  const int i = currentIndex();
  const bool onItem = i >= 0 && itemText(i) == currentText();
  setToolTip(onItem ? itemData(i, Qt::ToolTipRole).toString() : QString());
}

}  // namespace morvath
