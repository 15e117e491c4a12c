#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#include "desktop/app_icon.h"
#include "desktop/app_style.h"
#include "desktop/main_window.h"
#include "desktop/qt_ports.h"
#include "desktop/session_end.h"
#include "desktop/window_places.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Morvath");
  QApplication::setApplicationName("Morvath");
  QApplication::setWindowIcon(morvath::MorvathIcon());
  morvath::ApplyMorvathStyle(app);
  morvath::WindowPlaces places;

  morvath::QtSettingsStore settings;
  morvath::QtMessageSink messages;
  morvath::QtOpenDialog openDialog;
  morvath::QtSaveDialog saveDialog;
  morvath::ShellPorts ports{settings,
                            messages,
                            openDialog,
                            saveDialog,
                            morvath::OpenInDesktopProgram,
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
                            [](QWidget* window) { return std::make_unique<morvath::QtMessageSink>(window); }};
  morvath::MainWindow window(ports, QCoreApplication::applicationDirPath().toStdString());
  messages.SetParent(&window);
  morvath::SessionEnd sessionEnd([&window] { window.KeepForSessionEnd(); }, [&window] { window.EndBySession(); });
  window.show();
  // Connect once the window is on screen, so that its messages have a parent to sit on.
  QTimer::singleShot(0, &window, [&window] { window.StartUp(); });
  return app.exec();
}
