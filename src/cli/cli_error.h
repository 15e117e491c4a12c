#pragma once
// How a command ends early: the exit status and what standard error says.
#include <stdexcept>
#include <string>

namespace morvath::cli {

inline constexpr int kExitRefused = 1;     // a window's message: refused value or calculation
inline constexpr int kExitUsage = 2;       // bad command line or unknown compound
inline constexpr int kExitIncomplete = 3;  // calculated, but not everything, or the capture was cut

class CliError : public std::runtime_error {
public:
  CliError(int exitCode, const std::string& message) : std::runtime_error(message), exitCode_(exitCode) {}
  int ExitCode() const { return exitCode_; }

private:
  int exitCode_;
};

}  // namespace morvath::cli
