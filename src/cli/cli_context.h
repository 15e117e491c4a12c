#pragma once
// What every command of the command line works with: the global options, the
// database (opened on first use) and the capture file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculators/capture_target.h"
#include "calculators/field_input.h"
#include "cli/cli_capture.h"
#include "cli/cli_database.h"
#include "cli/cli_report.h"
#include "engine/models/activity_models.h"

namespace morvath::cli {

enum class OutputFormat { Text, Json };

struct GlobalOptions {
  std::string db;  // empty: cmpds.xls in the program's folder
  ActivityModel model = ActivityModel::Unifac;
  std::string capture;  // empty: no capture
  OutputFormat format = OutputFormat::Text;
  bool precise = false;  // polish every bubble point
};

// A compound and the text given for its volume, from NAME=LITRES.
struct CompoundVolume {
  std::string name;
  std::string litres;
};

// Splits at the last '='; throws CliError (usage) without one or without a name.
CompoundVolume ParseCompoundVolume(const std::string& argument);

// The names of the compounds, in the order given.
std::vector<std::string> NamesOf(const std::vector<CompoundVolume>& compounds);

class CliContext {
public:
  explicit CliContext(GlobalOptions options) : options_(std::move(options)) {}

  const GlobalOptions& Options() const { return options_; }
  CliDatabase& Database();
  // The capture target when --capture was given, else nullptr.
  CaptureTarget* Capture();
  // Writes the capture into its file, when one was asked for.
  void SaveCapture();

private:
  GlobalOptions options_;
  std::unique_ptr<CliDatabase> db_;
  std::unique_ptr<CliCapture> capture_;
};

struct CommandResult {
  CliReport report;
  // With --capture: how the capture went. A failed one is an error (the results are
  // still printed, nothing saved); a truncated one is said on standard error and saved.
  std::optional<CaptureReport> capture;
  std::optional<std::string> plotError;  // the graph file could not be written; the rest stands
};

// Throws CliError (refused) with the field's message when the text would not be
// accepted on leaving the field.
void RequireValid(FieldKind kind, const std::string& text);

}  // namespace morvath::cli
