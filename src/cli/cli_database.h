#pragma once
// The compound database as the command line uses it: opened once, read only, with no
// settings written; compound names checked against it.
#include <map>
#include <string>
#include <vector>

#include "workbook/database/compound_database.h"
#include "workbook/ui_ports.h"

namespace morvath::cli {

// Settings kept in memory for the run: nothing is remembered between runs.
class MemorySettings : public SettingsStore {
public:
  std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& defaultValue) override;
  void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& value) override;

private:
  std::map<std::string, std::string> values_;
};

// Message boxes become lines for standard error.
class CollectedMessages : public MessageSink {
public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class CliDatabase {
public:
  // Loads the three worksheets; throws CliError (refused) when the file cannot be read
  // or holds no compounds.
  CliDatabase(const std::string& path, const std::string& programFolder);

  std::vector<std::string> Names() const { return db_.CompoundNames(); }
  // The names as the database spells them: each one exactly, else the one name that
  // equals it ignoring letter case, as the windows' pickers take it. Throws CliError
  // (usage) for the first name that is neither, with the closest names of the database.
  std::vector<std::string> RequireKnown(const std::vector<std::string>& names) const;

  CompoundDatabase& Database() { return db_; }
  MessageSink& Messages() { return messages_; }

private:
  MemorySettings settings_;
  CollectedMessages messages_;
  CompoundDatabase db_;
};

// The folder of the running program.
std::string ProgramFolder();

}  // namespace morvath::cli
