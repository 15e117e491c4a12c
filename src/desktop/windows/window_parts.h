#pragma once
// Small pieces the binary VLE, distillation and graph windows are built from.
#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QFrame;
class QLabel;
class QListWidget;

namespace morvath {

class MessageSink;

// The bold 9.75-point font of the compound labels and the legend, or the base's size
// where the desktop's font is larger.
QFont BoldLabelFont(const QFont& base);

// Title bar with minimise and close buttons but no maximise button.
void SetCalculatorWindowFlags(QWidget* window);

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text);
// A label drawn with a border, as the totals and final-pot volumes are.
QLabel* AddBorderedLabel(QWidget* parent, const QString& name);

// A box ruled with four lines, named prefix + firstNumber .. firstNumber + 3 (top,
// bottom, left, right), around the layout set on it; the lines follow its size.
class RuledBox : public QWidget {
public:
  RuledBox(QWidget* parent, const QString& prefix, int firstNumber);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  std::array<QFrame*, 4> sides_{};
};

// A field wide enough for the design's pixels or for eight digits in its font,
// whichever is more.
void SetFieldWidth(QWidget* field, int designPixels);

// Sets the text only when it differs, so a field being edited keeps its cursor.
template <typename Widget>
void SetTextIfChanged(Widget* widget, const std::string& text) {
  const QString q = QString::fromStdString(text);
  if (widget->text() != q) widget->setText(q);
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines);

// Buttons given a design width keep at least the width their caption needs (at any
// font), so that a window made as small as its contents allow cuts no caption.
void KeepButtonCaptionsWhole(QWidget* window);

// The lines a message list has room for: a calculation's usual warnings and results.
inline constexpr int kListLines = 8;
// The height of one line of the list in its font and style.
int ListLineHeight(QListWidget* list);
// A capture reads the list line by line, which leaves the last line selected; the
// first lines, where the warnings are, stay in view.
void SelectLastLineShowingTop(QListWidget* list);

// Enter anywhere in window presses the button that button() gives at that moment (none:
// nothing happens), as a click would: the focus goes to it first, so the field being
// left runs its check before the command.
void PressOnEnter(QWidget* window, std::function<QAbstractButton*()> button);

// The folder of the file last chosen in any of the program's file dialogs, empty before
// the first: the next dialog opens there.
QString LastFileFolder();
void RememberFileFolder(const QString& chosenFile);
// A dialog's first file: a name without a folder of its own goes into LastFileFolder.
QString InLastFileFolder(const QString& name);

// Esc closes the window, as its close button does.
void CloseOnEscape(QWidget* window);

// Counts the fields whose text was refused on leaving. The click on a button also
// leaves the field that had the focus, and that field's check waits in the event queue:
// a command runs the waiting checks first and does nothing when one of them refused.
class LeaveRefusals {
public:
  // A field's handler of a refused text: counts it, then shows the message through messages.
  std::function<void(const std::string&)> ShowingThrough(MessageSink& messages);
  // Runs the waiting checks; true when none of them refused.
  bool WaitingChecksPassed();

private:
  int count_ = 0;
};

}  // namespace morvath
