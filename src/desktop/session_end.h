#pragma once
// The end of the program by the session rather than by the user: SIGTERM, SIGHUP or
// SIGINT (a logout, a shutdown, kill), or the session manager's request to save before
// a logout. The signals are taken over a pipe, so that the handler runs in the event
// loop rather than in the signal's context.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace morvath {

class SessionEnd : public QObject {
  Q_OBJECT
public:
  // keep runs on the session manager's request; ended on a signal, before the program
  // quits.
  SessionEnd(std::function<void()> keep, std::function<void()> ended, QObject* parent = nullptr);
  // Gives the signals back to the handlers they had before.
  ~SessionEnd() override;

private:
  void SignalArrived();

  std::function<void()> keep_;
  std::function<void()> ended_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace morvath
