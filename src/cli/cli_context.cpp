/*
 * Keeps the database and the capture for one command, each created on first request and reused
 * afterwards, so that commands asking twice share one object. SaveCapture writes only if Capture
 * was called earlier with a file name in the options.
 */
#include "cli/cli_context.h"

#include "cli/cli_error.h"
#include "workbook/database/compound_database.h"

namespace morvath::cli {

CompoundVolume ParseCompoundVolume(const std::string& argument) {
  // "A=B=0.5" gives the name "A=B" and the litres "0.5". "A=" passes with empty litres, which are
  // left to the later field check; "=0.5" is refused.
  const size_t eq = argument.rfind('=');
  if (eq == std::string::npos || eq == 0) throw CliError(kExitUsage, "Expected NAME=LITRES, got \"" + argument + "\"");
  return {argument.substr(0, eq), argument.substr(eq + 1)};
}

std::vector<std::string> NamesOf(const std::vector<CompoundVolume>& compounds) {
  std::vector<std::string> names;
  for (const CompoundVolume& c : compounds) names.push_back(c.name);
  return names;
}

CliDatabase& CliContext::Database() {
  if (!db_) {
    const std::string folder = ProgramFolder();
    const std::string path = options_.db.empty() ? DefaultDatabasePath(folder) : options_.db;
    db_ = std::make_unique<CliDatabase>(path, folder);
  }
  return *db_;
}

CaptureTarget* CliContext::Capture() {
  if (options_.capture.empty()) return nullptr;
  if (!capture_) capture_ = std::make_unique<CliCapture>(options_.capture);
  return &capture_->Target();
}

void CliContext::SaveCapture() {
  if (capture_) capture_->Save();
}

void RequireValid(FieldKind kind, const std::string& text) {
  if (const std::optional<std::string> message = ValidateField(kind, text)) throw CliError(kExitRefused, *message);
}

}  // namespace morvath::cli
