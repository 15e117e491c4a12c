#include "desktop/windows/background_run.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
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
    case QEvent::Drop: return true;
    default: return false;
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

void RunWhileBusy(QWidget* window, const QString& label, const std::function<void()>& work, WorkProgress* progress) {
  InputBlocker blocker(window);
  BusyCursor cursor;

  QProgressDialog dialog(label, progress != nullptr ? QString("Cancel") : QString(), 0, 0, window);
  dialog.setObjectName("BusyProgress");
  dialog.setWindowTitle("Morvath");
  dialog.setWindowModality(Qt::WindowModal);
  if (progress == nullptr) dialog.setCancelButton(nullptr);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  dialog.reset();  // no showing of its own: the timer below decides
  QTimer showLater;
  showLater.setSingleShot(true);
  QObject::connect(&showLater, &QTimer::timeout, &dialog, [&dialog] { dialog.show(); });
  QTimer poll;
  if (progress != nullptr) {
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [progress, &dialog] {
      progress->stop.store(true);
      dialog.setLabelText("Cancelling...");
    });
    // Steps done of the total, looked at a few times a second.
    QObject::connect(&poll, &QTimer::timeout, &dialog, [progress, &dialog, label] {
      const int total = progress->total.load(std::memory_order_relaxed);
      const int done = progress->done.load(std::memory_order_relaxed);
      if (total <= 0 || progress->stop.load()) return;
      dialog.setMaximum(total);
      dialog.setValue(std::min(done, total));
      dialog.setLabelText(label + QString("\n%1 of %2 steps").arg(done).arg(total));
    });
    poll.start(100);
  }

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
  poll.stop();
  dialog.hide();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace morvath
