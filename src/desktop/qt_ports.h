#pragma once
// The workbook layer's ports backed by Qt: settings, message boxes and file dialogs.
#include <QWidget>

#include "workbook/ui_ports.h"

namespace morvath {

// Per-user settings through QSettings, organisation and application as given.
class QtSettingsStore : public SettingsStore {
public:
  std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& defaultValue) override;
  void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& value) override;
};

// A message box titled "Morvath" with the text and an OK button.
class QtMessageSink : public MessageSink {
public:
  explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowMessage(const std::string& text) override;

private:
  QWidget* parent_;
};

class QtOpenDialog : public OpenDialog {
public:
  explicit QtOpenDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> AskOpenFileName(const std::string& fileName) override;

private:
  QWidget* parent_;
};

class QtSaveDialog : public SaveDialog {
public:
  explicit QtSaveDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> AskSaveFileName(const std::string& fileName) override;

private:
  QWidget* parent_;
};

// Opens the file in the desktop's program for its type. False when the desktop names no
// program for that type (xdg-mime's default, where xdg-mime is installed) or could not
// start one: the desktop's own opener would fail later, where no one sees it.
bool OpenInDesktopProgram(const std::string& path);

// Qt's filter syntax for a "Text|pattern|Text|pattern" filter.
QString QtFilterFromPairs(const std::string& pairs);

}  // namespace morvath
