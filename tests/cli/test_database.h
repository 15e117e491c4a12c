#pragma once
// A small compound database written for the tests: Water and Ethanol as in the bundled
// one, "Mystery" with no UNIFAC row and "Hollow" with no density.
#include <string>

namespace morvath::clitest {

void WriteTestDatabase(const std::string& path);

}  // namespace morvath::clitest
