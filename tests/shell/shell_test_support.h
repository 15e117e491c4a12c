/*
 * Fakes for the user and for stored settings: what the code under test passes in is kept in public
 * containers, and the dialogs reply from a queue that the test fills beforehand.
 */
#pragma once
// Recording stand-ins for message boxes, dialogs and settings, and a QApplication on
// the offscreen platform, so that the real widgets can be driven in tests.
#include <QApplication>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui_ports.h"

namespace morvath::testing {

class RecordingMessages : public MessageSink {
public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class ScriptedOpenDialog : public OpenDialog {
public:
  std::optional<std::string> AskOpenFileName(const std::string& fileName) override {
    asked.push_back(fileName);
    // The request is logged even when no answer is left, in which case the dialog counts as
    // cancelled. Queueing std::nullopt cancels one call in the middle of a longer script.
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;
};

class ScriptedSaveDialog : public SaveDialog {
public:
  std::optional<std::string> AskSaveFileName(const std::string& fileName) override {
    asked.push_back(fileName);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;
};

class MemorySettings : public SettingsStore {
public:
  std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& defaultValue) override {
    // find() adds no entry on a miss, unlike operator[], so a setting that was merely read does
    // not look written. The parts are joined with slashes: "A", "B" and "C" give "A/B/C".
    auto it = values.find(app + "/" + section + "/" + key);
    return it == values.end() ? defaultValue : it->second;
  }
  void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& value) override {
    values[app + "/" + section + "/" + key] = value;
  }
  std::map<std::string, std::string> values;
};

}  // namespace morvath::testing
