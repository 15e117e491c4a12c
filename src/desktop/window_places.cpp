#include "desktop/window_places.h"

#include <QApplication>
#include <QEvent>
#include <QSettings>
#include <QWidget>
#include <memory>

namespace morvath {

namespace {

constexpr const char* kPlacedProperty = "morvathPlaced";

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

}  // namespace

WindowPlaces::WindowPlaces(QString settingsFile) : settingsFile_(std::move(settingsFile)) {
  qApp->installEventFilter(this);
}

WindowPlaces::~WindowPlaces() { qApp->removeEventFilter(this); }

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::Show && type != QEvent::Hide) || !Remembered(watched)) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (type == QEvent::Show) {
    // Once for each window: a window shown again stays where the user left it.
    if (window->property(kPlacedProperty).toBool()) return false;
    window->setProperty(kPlacedProperty, true);
    const QByteArray place = Open(settingsFile_)->value(Key(window)).toByteArray();
    // restoreGeometry brings a window whose screen is gone back onto a present one.
    if (!place.isEmpty()) window->restoreGeometry(place);
  } else if (window->property(kPlacedProperty).toBool()) {
    Open(settingsFile_)->setValue(Key(window), window->saveGeometry());
  }
  return false;
}

}  // namespace morvath
