#pragma once
// The commands of morvath-cli, one function each.
#include <string>
#include <vector>

#include "cli_context.h"

namespace morvath::cli {

// The names of the database, one a line, in sheet order.
std::vector<std::string> ListCompounds(CliContext& ctx);

CommandResult RunBinaryVle(CliContext& ctx, const std::string& pressure, const std::string& name1,
                           const std::string& name2);

}  // namespace morvath::cli
