#include "desktop/qt_ports.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "desktop/windows/window_parts.h"

namespace morvath {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Without a window of its own, a box or dialog sits over the window the user works in.
QWidget* Over(QWidget* parent) { return parent != nullptr ? parent : QApplication::activeWindow(); }
}  // namespace

std::string QtSettingsStore::ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
  QSettings settings(Q(app), Q(app));
  return settings.value(Q(section + "/" + key), Q(defaultValue)).toString().toStdString();
}

void QtSettingsStore::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& value) {
  QSettings settings(Q(app), Q(app));
  settings.setValue(Q(section + "/" + key), Q(value));
}

void QtMessageSink::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, "Morvath", Q(text), QMessageBox::Ok, Over(parent_));
  box.exec();
}

QString QtFilterFromPairs(const std::string& pairs) {
  const QStringList parts = Q(pairs).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i];
    // The label already shows the pattern, e.g. "Excel 97 (*.xls)".
    if (!label.contains('(')) label += " (" + parts[i + 1] + ")";
    filters << label;
  }
  if (parts.size() % 2 == 1 && !parts.back().isEmpty()) filters << parts.back();
  return filters.join(";;");
}

std::optional<std::string> QtOpenDialog::AskOpenFileName(const std::string& fileName) {
  QFileInfo info(Q(fileName));
  const QString start = LastFileFolder().isEmpty() ? info.absolutePath() : LastFileFolder();
  QString chosen =
      QFileDialog::getOpenFileName(Over(parent_), Q(kOpenDialogTitle), start, QtFilterFromPairs(kOpenDialogFilter));
  if (chosen.isEmpty()) return std::nullopt;
  RememberFileFolder(chosen);
  return chosen.toStdString();
}

std::optional<std::string> QtSaveDialog::AskSaveFileName(const std::string& fileName) {
  QString preset = Q(fileName);
  if (preset.contains('*')) preset.clear();  // the preset "*.xls" is a pattern, not a name
  preset = preset.isEmpty() ? LastFileFolder() : InLastFileFolder(preset);
  QFileDialog dialog(Over(parent_), "Save As", preset, Q(kSaveDialogFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!preset.isEmpty() && !QFileInfo(preset).isDir()) dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  RememberFileFolder(dialog.selectedFiles().front());
  return dialog.selectedFiles().front().toStdString();
}

bool OpenInDesktopProgram(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const QString query = QStandardPaths::findExecutable("xdg-mime");
  if (!query.isEmpty()) {
    QProcess process;
    process.start(query, {"query", "default", QMimeDatabase().mimeTypeForFile(file).name()});
    const bool answered = process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
                          process.exitCode() == 0;
    if (answered && process.readAllStandardOutput().trimmed().isEmpty()) return false;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace morvath
