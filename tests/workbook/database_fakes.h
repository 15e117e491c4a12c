#pragma once
// Stand-ins for the shell in the database and results tests: settings in a map,
// messages and window actions recorded, dialogs answered from a script.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "compound_database.h"
#include "ui_ports.h"
#include "workbook.h"

namespace morvath::testing {

class MapSettings : public SettingsStore {
public:
  std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& defaultValue) override {
    auto it = values.find({app, section, key});
    return it == values.end() ? defaultValue : it->second;
  }
  void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& value) override {
    values[{app, section, key}] = value;
    ++writes;
  }
  std::optional<std::string> Remembered() const {
    auto it = values.find({kSettingsApp, kSettingsSection, kSettingsKey});
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Remember(const std::string& path) { values[{kSettingsApp, kSettingsSection, kSettingsKey}] = path; }

  std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
  int writes = 0;
};

class RecordedMessages : public MessageSink {
public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Answers each dialog from the queue; an empty answer is a cancel.
template <class Dialog>
class ScriptedDialog : public Dialog {
public:
  std::optional<std::string> Answer(const std::string& fileName) {
    presets.push_back(fileName);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> presets;  // the file name each showing was preset with
};

class ScriptedOpenDialog : public ScriptedDialog<OpenDialog> {
public:
  std::optional<std::string> AskOpenFileName(const std::string& fileName) override { return Answer(fileName); }
};

class ScriptedSaveDialog : public ScriptedDialog<SaveDialog> {
public:
  std::optional<std::string> AskSaveFileName(const std::string& fileName) override { return Answer(fileName); }
};

// The main window's part of the connect sequence, as a log of what it was asked.
struct RecordedWindow {
  std::vector<std::string> log;
  ConnectActions Actions() {
    return {[this](const std::string& path) { log.push_back("link " + path); }, [this] { log.push_back("fill"); }};
  }
};

// A fresh, empty folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

// Rows of cells for a worksheet: numbers as numbers, texts as texts, "" left empty.
struct Cell {
  Cell(double v) : value(CellValue::Number(v)) {}
  Cell(int v) : value(CellValue::Number(v)) {}
  Cell(const char* t) : value(*t ? CellValue::Text(t) : CellValue()) {}
  CellValue value;
};
using Rows = std::vector<std::vector<Cell>>;

void PutRows(Worksheet& sheet, const Rows& rows, int firstRow = 1);

// A workbook with the given worksheets, in order.
Workbook MakeBook(const std::vector<std::pair<std::string, Rows>>& sheets);

// A small complete database: "Cmpd Data" with the given compound rows under a heading,
// and one-row "UNIFAC" and "NRTL" blocks marked with tag so tests can tell files apart.
Workbook MakeDatabase(const Rows& compounds, const std::string& tag);

}  // namespace morvath::testing
