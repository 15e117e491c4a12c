#pragma once
// What the workbook layer needs from the shell: settings, message boxes, file dialogs
// and the results window. The shell backs them with Qt; tests record and answer them.
#include <optional>
#include <string>

namespace morvath {

// Per-user settings addressed by application, section and key.
class SettingsStore {
public:
  virtual ~SettingsStore() = default;
  virtual std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                                  const std::string& defaultValue) = 0;
  virtual void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& value) = 0;
};

// A message box with the text alone and an OK button.
class MessageSink {
public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The database's open dialog: title, filter and default extension below.
inline constexpr const char* kOpenDialogTitle = "Open Compound Database";
inline constexpr const char* kOpenDialogFilter = "Excel 97 (*.xls)|*.xls|All Files (*.*)|*.*";
inline constexpr const char* kOpenDialogDefaultExt = "*.xls";

class OpenDialog {
public:
  virtual ~OpenDialog() = default;
  // Shows the dialog preset with fileName; the chosen full path, or nothing on cancel.
  virtual std::optional<std::string> AskOpenFileName(const std::string& fileName) = 0;
};

// The results' save dialog: preset file name and filter.
inline constexpr const char* kSaveDialogPresetName = "*.xls";
inline constexpr const char* kSaveDialogFilter = "*.xls";

class SaveDialog {
public:
  virtual ~SaveDialog() = default;
  // Shows the dialog preset with fileName; the chosen file name, or nothing on cancel.
  virtual std::optional<std::string> AskSaveFileName(const std::string& fileName) = 0;
};

// The window that shows the results workbook, in place of the spreadsheet application.
class ResultsApplication {
public:
  virtual ~ResultsApplication() = default;
  virtual void ShowMinimized() = 0;
  virtual void SetVisible() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void ArrangeCascade() = 0;
};

}  // namespace morvath
