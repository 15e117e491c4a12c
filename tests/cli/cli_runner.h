#pragma once
// Runs the built morvath-cli and collects what it printed, for the end-to-end tests.
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace morvath::clitest {

struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The arguments are passed to the program as they are (quoted for the shell).
CliRun RunCli(const std::vector<std::string>& args);

// The bundled database beside the program.
std::string BundledDatabase();

// A folder of its own for each test, removed with the object.
using testing::TempFolder;

// Whether python3's json module reads the text.
bool IsJson(const std::string& text);

// Lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace morvath::clitest
