#pragma once
// Runs a file reader in a child process. The readers are C and C++ libraries that a
// damaged file can crash or send into an endless loop; in a child that costs only the
// child, and the caller gets a WorkbookError instead.
#include <cstdint>
#include <functional>
#include <string>

#include "workbook/workbook.h"

namespace morvath {

struct IsolatedReadOptions {
  // The child is stopped when it has not answered after this long.
  int time_limit_ms = 60000;
};

// Calls read in a child process and returns the workbook it produced, or throws the
// WorkbookError it threw; a child that dies or stalls gives a WorkbookError naming
// path. When no child can be started, read runs in this process.
Workbook ReadInChildProcess(const std::string& path, const std::function<Workbook()>& read,
                            const IsolatedReadOptions& options = {});

// Ends a read from deep inside a reader library: in the child the message is the
// answer and the child ends at once; without a child it is thrown as WorkbookError.
[[noreturn]] void AbandonRead(const std::string& message);

// The memory a reader's child may take beyond what it shares with its parent.
inline constexpr std::uint64_t kReaderMemory = 768ull << 20;

}  // namespace morvath
