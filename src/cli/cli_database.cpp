#include "cli/cli_database.h"

#include <algorithm>
#include <cctype>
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

std::vector<std::string> CliDatabase::RequireKnown(const std::vector<std::string>& names) const {
  std::vector<std::string> known;
  const std::vector<std::string> all = Names();
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const std::string& name : names) {
    if (FindCompoundRow(db_.CmpdSheet, name) != 0) {
      known.push_back(name);
      continue;
    }
    std::vector<std::string> caseless;
    for (const std::string& n : all)
      if (lower(n) == lower(name) && std::find(caseless.begin(), caseless.end(), n) == caseless.end())
        caseless.push_back(n);
    if (caseless.size() == 1) {
      known.push_back(caseless.front());
      continue;
    }
    std::string message = "Unknown compound \"" + name + "\" (names are matched exactly, letter case included).";
    const std::vector<std::string> closest = ClosestNames(name, Names());
    if (!closest.empty()) {
      message += "\nClosest names in the database:";
      for (const std::string& c : closest) message += "\n  " + c;
    }
    throw CliError(kExitUsage, message);
  }
  return known;
}

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link the current folder stands in.
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace morvath::cli
