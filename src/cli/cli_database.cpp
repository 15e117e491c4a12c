/*
 * Loads the compound workbook once at construction, with settings and messages held in memory, and
 * checks names against its compound sheet. A load failure or an empty compound list ends the
 * command as a refusal, while an unknown name is a usage error.
 */
#include "cli/cli_database.h"

#include <filesystem>

#include "cli/cli_error.h"
#include "cli/closest_names.h"
#include "workbook/database/compound_rows.h"

namespace morvath::cli {

std::string MemorySettings::ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                                        const std::string& defaultValue) {
  // The line breaks keep the three parts apart, so "ab" with "c" and "a" with "bc" do not share a
  // key.
  const auto it = values_.find(app + '\n' + section + '\n' + key);
  return it == values_.end() ? defaultValue : it->second;
}

void MemorySettings::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                  const std::string& value) {
  values_[app + '\n' + section + '\n' + key] = value;
}

// db_ is given settings_ and messages_, so these must stay declared before it in the class:
// members are constructed in declaration order.
CliDatabase::CliDatabase(const std::string& path, const std::string& programFolder)
    : db_(settings_, messages_, programFolder) {
  db_.SetDatabasePath(path);
  try {
    db_.LoadCompoundDatabase();
  } catch (const WorkbookError& e) {
    throw CliError(kExitRefused, std::string(kStartupConnectError) + "\n" + e.what());
  }
  if (db_.CompoundNames().empty()) throw CliError(kExitRefused, NoCompoundsMessage(path));
}

void CliDatabase::RequireKnown(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    if (FindCompoundRow(db_.CmpdSheet, name) != 0) continue;
    std::string message = "Unknown compound \"" + name + "\" (names are matched exactly, letter case included).";
    const std::vector<std::string> closest = ClosestNames(name, Names());
    if (!closest.empty()) {
      message += "\nClosest names in the database:";
      for (const std::string& c : closest) message += "\n  " + c;
    }
    throw CliError(kExitUsage, message);
  }
}

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link the current folder stands in.
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace morvath::cli
