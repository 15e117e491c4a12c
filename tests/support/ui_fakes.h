#pragma once
// Stand-ins for the shell in tests: settings in memory, message boxes recorded, file
// dialogs answered from a script.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workbook/database/compound_database.h"
#include "workbook/ui_ports.h"

namespace morvath::testing {

class RecordingMessages : public MessageSink {
public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Values keyed "application/section/key".
class MemorySettings : public SettingsStore {
public:
  std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& defaultValue) override {
    auto it = values.find(Key(app, section, key));
    return it == values.end() ? defaultValue : it->second;
  }
  void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& value) override {
    values[Key(app, section, key)] = value;
    ++writes;
  }
  // The remembered database path.
  std::optional<std::string> Remembered() const {
    auto it = values.find(DatabasePathKey());
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Remember(const std::string& path) { values[DatabasePathKey()] = path; }

  std::map<std::string, std::string> values;
  int writes = 0;

  static std::string Key(const std::string& app, const std::string& section, const std::string& key) {
    return app + "/" + section + "/" + key;
  }

private:
  static std::string DatabasePathKey() { return Key(kSettingsApp, kSettingsSection, kSettingsKey); }
};

// Answers each showing from the queue; an empty answer, or none left, is a cancel.
template <class Dialog>
class ScriptedDialog : public Dialog {
public:
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;  // the file name each showing was preset with

protected:
  std::optional<std::string> Answer(const std::string& fileName) {
    asked.push_back(fileName);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class ScriptedOpenDialog : public ScriptedDialog<OpenDialog> {
public:
  std::optional<std::string> AskOpenFileName(const std::string& fileName) override { return Answer(fileName); }
};

class ScriptedSaveDialog : public ScriptedDialog<SaveDialog> {
public:
  std::optional<std::string> AskSaveFileName(const std::string& fileName) override { return Answer(fileName); }
};

}  // namespace morvath::testing
