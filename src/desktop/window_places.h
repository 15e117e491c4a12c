#pragma once
// Remembers where each window of the program was and how large, and puts it there again
// the next time it opens. Windows are told apart by their object names.
#include <QObject>
#include <QString>

namespace morvath {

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
