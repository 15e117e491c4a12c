#include "desktop/window_places.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace morvath {

namespace {

constexpr const char* kPlacedProperty = "morvathPlaced";
// Where the window was when it was last hidden.
constexpr const char* kLastPlaceProperty = "morvathLastPlace";

std::unique_ptr<QSettings> Open(const QString& file) {
  if (file.isEmpty()) return std::make_unique<QSettings>();
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString Key(const QWidget* window) { return "Windows/" + window->objectName(); }

// Top-level windows with a name; dialogs, message boxes and menus come and go with
// their owner.
bool Remembered(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget != nullptr && widget->isWindow() && widget->windowType() == Qt::Window &&
         !widget->objectName().isEmpty();
}

// The title bar and borders the window manager adds around the window: as they are once
// the window was shown, else as a title bar of the window's font would need.
QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  if (frame != inside)
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
  const int border = 4;
  return {border, 2 * window->fontMetrics().height() + border, border, border};
}

}  // namespace

void FitOnScreen(QWidget* window) {
  QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
  if (screen == nullptr) screen = window->screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  const QSize most = room.size().shrunkBy(frame);
  const QSize size = window->size().boundedTo(most).expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  // Moved before it is mapped, a window opened minimised (the results window) would open
  // as a normal one.
  if (window->windowState() & Qt::WindowMinimized) return;
  // pos() is the frame's corner.
  QRect outer(window->pos(), size.grownBy(frame));
  if (!window->testAttribute(Qt::WA_Moved)) {
    // The window manager places a new window beside or below the others: one larger than
    // half the room could reach past its edge, so it is centred instead.
    if (outer.width() * 2 <= room.width() && outer.height() * 2 <= room.height()) return;
    outer.moveCenter(room.center());
  }
  // A window placed (or restored) lies wholly on the screen, its title bar first.
  outer.moveRight(std::min(outer.right(), room.right()));
  outer.moveBottom(std::min(outer.bottom(), room.bottom()));
  outer.moveLeft(std::max(outer.left(), room.left()));
  outer.moveTop(std::max(outer.top(), room.top()));
  if (outer.topLeft() != window->pos()) window->move(outer.topLeft());
}

WindowPlaces::WindowPlaces(QString settingsFile) : settingsFile_(std::move(settingsFile)) {
  qApp->installEventFilter(this);
}

WindowPlaces::~WindowPlaces() { qApp->removeEventFilter(this); }

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::Show && type != QEvent::Hide) || !Remembered(watched)) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (type == QEvent::Show) {
    if (window->property(kPlacedProperty).toBool()) {
      // Shown again: where it was hidden, rather than where the window manager would
      // put a new window.
      const QByteArray last = window->property(kLastPlaceProperty).toByteArray();
      if (last.isEmpty()) return false;
      window->restoreGeometry(last);
      // A window manager may place the window anew as it maps it: once on screen it is
      // moved back.
      QTimer::singleShot(0, window, [window, last] {
        if (window->isVisible()) window->restoreGeometry(last);
      });
      return false;
    }
    window->setProperty(kPlacedProperty, true);
    const QByteArray place = Open(settingsFile_)->value(Key(window)).toByteArray();
    if (!place.isEmpty() && (window->windowState() & Qt::WindowMinimized)) {
      // Placed before it is mapped, a window opened minimised (the results window) would
      // open as a normal one: it takes its size alone, the window manager its place.
      QWidget sized;
      sized.restoreGeometry(place);
      window->resize(sized.size());
    } else if (!place.isEmpty()) {
      // restoreGeometry brings a window whose screen is gone back onto a present one.
      window->restoreGeometry(place);
    }
    FitOnScreen(window);
  } else if (window->property(kPlacedProperty).toBool()) {
    const QByteArray place = window->saveGeometry();
    window->setProperty(kLastPlaceProperty, place);
    Open(settingsFile_)->setValue(Key(window), place);
  }
  return false;
}

}  // namespace morvath
