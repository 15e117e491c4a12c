#pragma once
// Remembers where each window of the program was and how large, and puts it there again
// the next time it opens. Windows are told apart by their object names.
#include <QObject>
#include <QString>

class QWidget;

namespace morvath {

// Makes the window, with the title bar and borders the window manager adds, fit the
// available room of the screen it is on (not below its least size), and moves a window
// with a place of its own wholly onto that screen; one without a place that is larger
// than half the room is centred in it.
void FitOnScreen(QWidget* window);

// Each window fits the screen it first opens on (FitOnScreen), and when shown again
// comes back where it was hidden.
class WindowPlaces : public QObject {
public:
  // The places go into the settings file given, or into the application's settings.
  explicit WindowPlaces(QString settingsFile = {});
  ~WindowPlaces() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString settingsFile_;
};

}  // namespace morvath
