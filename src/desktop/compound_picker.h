#pragma once
// A compound drop-down that also takes typing: the names that hold the typed text
// anywhere, letter case ignored, are offered in a list below it. The drop-down itself
// always lists every compound. A typed text that is no compound's name stays as it
// was typed, for "Next >>" to refuse.
#include <QComboBox>
#include <QStringList>
#include <functional>
#include <string>
#include <unordered_map>

class QCompleter;

namespace morvath {

class CompoundPicker : public QComboBox {
  Q_OBJECT
public:
  explicit CompoundPicker(QWidget* parent = nullptr);

  // Runs before the drop-down list opens, so that an edited database is reloaded first.
  std::function<void()> beforePopup;

  // The names in their order, each with its note as tooltip when it has one, and the
  // item at chosen selected. Both lists get listWidth (ListWidth of the names).
  void SetCompounds(const QStringList& names, const std::unordered_map<std::string, std::string>& notes, int chosen,
                    int listWidth);

  // How wide a list must be to show the longest of the names.
  int ListWidth(const QStringList& names) const;

  QCompleter* Completer() const { return completer_; }

  void showPopup() override;
  // Wide enough for the name shown whole; the least size stays that of a short name.
  QSize sizeHint() const override;

private:
  void SettleTypedText();
  void ShowNoteOfCurrent();

  QCompleter* completer_ = nullptr;
  QString typed_;
};

}  // namespace morvath
