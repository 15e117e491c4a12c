#pragma once
// A text box for numbers: keys pass the numeric key filter (a refused key beeps),
// a click or the focus selects the whole text, and leaving it runs a check.
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

namespace morvath {

class NumericField : public QLineEdit {
  Q_OBJECT
public:
  explicit NumericField(QWidget* parent = nullptr);

  // Checks the text when the field is left: returns the message to show, or nothing.
  // The message is shown through showMessage and the focus put back into the field.
  void SetLeaveCheck(std::function<std::optional<std::string>(const std::string&)> check,
                     std::function<void(const std::string&)> showMessage);

  // Fields that take no typing at all (the binary calculator's axis fields).
  void SetRefuseAllKeys(bool refuse) { refuseAll_ = refuse; }

  std::string TextStd() const { return text().toStdString(); }
  void SetTextStd(const std::string& t) { setText(QString::fromStdString(t)); }

signals:
  void keyRefused();  // a beep sounded
  void clicked();
  void left();  // the field lost the focus (after its check)

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void RunLeaveCheck();

  std::function<std::optional<std::string>(const std::string&)> check_;
  std::function<void(const std::string&)> showMessage_;
  bool refuseAll_ = false;
  bool checking_ = false;
  int entries_ = 0;  // focus gained by a move within the window, not by a window switch
};

}  // namespace morvath
