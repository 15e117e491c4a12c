/*
 * Repeats in the calling process the reading that Attach does in a child, and supplies the tests
 * by which the two outcomes are compared. The file's leading bytes, not its name, choose the
 * reader. FreeXlSurvives forks a child of its own, and QuietChildren must run before such forks,
 * because its handler acts only on children started later.
 */
#include "workbook_in_process.h"

#include <fcntl.h>
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "fuzz_check.h"
#include "workbook/read/workbook_readers.h"
#include "workbook/xls/read/xls_reader.h"

namespace morvath::fuzz {

Workbook AttachInProcess(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) throw CannotOpenWorkbook(path, "the file is empty");
  if (IsCompoundFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
    return ReadCompoundFileWorkbook(path);
  if (IsZipFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
    return ReadZipFileWorkbook(path, bytes);
  throw CannotOpenWorkbook(path, "it is not a workbook (.xls, .xlsx or .ods)");
}

bool SameWorkbook(const Workbook& a, const Workbook& b) {
  if (a.Count() != b.Count()) return false;
  for (int s = 1; s <= a.Count(); ++s) {
    const Worksheet& x = a.ByPosition(s);
    const Worksheet& y = b.ByPosition(s);
    if (x.Name() != y.Name() || x.UsedCells().size() != y.UsedCells().size()) return false;
    // One end test serves both iterators because the sizes were found equal above.
    for (auto i = x.UsedCells().begin(), j = y.UsedCells().begin(); i != x.UsedCells().end(); ++i, ++j) {
      const CellValue& u = i->second;
      const CellValue& v = j->second;
      if (i->first != j->first || u.kind() != v.kind()) return false;
      if (u.isText() && u.text() != v.text()) return false;
      if (u.isNumber()) {
        const double p = u.number(), q = v.number();
        // Comparing bytes lets a NaN equal itself and tells 0.0 from -0.0, neither of which ==
        // would do.
        if (std::memcmp(&p, &q, sizeof p) != 0) return false;
      }
    }
  }
  return true;
}

// Matches pieces of the message text, so a change to that wording must be made here too. An empty
// message gives false.
bool ReaderDied(const std::string& attachError) {
  return attachError.find("the reader failed on it") != std::string::npos ||
         attachError.find("reading it did not finish") != std::string::npos;
}

bool IsCompoundFile(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kOle2[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  return size >= sizeof kOle2 && std::memcmp(data, kOle2, sizeof kOle2) == 0;
}

bool IsZipFile(const std::uint8_t* data, std::size_t size) {
  return size >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0;
}

bool FreeXlSurvives(const std::string& path) {
  const pid_t child = ::fork();
  MORVATH_FUZZ_CHECK(child >= 0, "cannot start a child process");
  // An exception counts as surviving. The child leaves through _exit so that exit handlers
  // inherited from the parent, such as one removing a temporary folder, do not run in it.
  if (child == 0) {
    try {
      xls::ReadXls(path, {});
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void QuietChildren() {
  // Registered once per process, however often this is called, since pthread_atfork handlers add
  // up.
  static const bool once = [] {
    static const int devNull = ::open("/dev/null", O_WRONLY);
    ::pthread_atfork(nullptr, nullptr, [] {
      // Runs in the child just after the fork. libFuzzer saves its crash file from the death
      // callback, so clearing it stops that.
      __sanitizer_set_death_callback(nullptr);
      __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(devNull)));
    });
    return true;
  }();
  (void)once;
}

}  // namespace morvath::fuzz
