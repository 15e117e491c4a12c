#include "calculators/windows/background_run.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace morvath {
namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// Swallows the input meant for one window and refuses its closing; painting and
// every other window go on as usual.
class InputBlocker : public QObject {
public:
  explicit InputBlocker(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != window_) return false;
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    return IsUserInput(event->type());
  }

private:
  QWidget* window_;
};

}  // namespace

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void RunWhileBusy(QWidget* window, const QString& label, const std::function<void()>& work) {
  InputBlocker blocker(window);
  BusyCursor cursor;

  QProgressDialog progress(label, QString(), 0, 0, window);
  progress.setObjectName("BusyProgress");
  progress.setWindowTitle("Morvath");
  progress.setWindowModality(Qt::WindowModal);
  progress.setCancelButton(nullptr);
  progress.reset();  // no showing of its own: the timer below decides
  QTimer showLater;
  showLater.setSingleShot(true);
  QObject::connect(&showLater, &QTimer::timeout, &progress, [&progress] { progress.show(); });

  std::exception_ptr failure;
  std::unique_ptr<QThread> worker(QThread::create([&work, &failure] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  QEventLoop loop;
  // Queued: the signal comes from the worker, the loop quits on the GUI thread.
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  showLater.start(kProgressDelayMs);
  worker->start();
  loop.exec();
  // The loop also ends when the application quits; the work still runs to its end.
  worker->wait();
  showLater.stop();
  progress.hide();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace morvath
