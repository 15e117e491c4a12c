#pragma once
// One writer at a time for a workbook file: an exclusive advisory lock (flock) on the
// lock file ".NAME.lock" beside it, which a save holds from reading the file to
// renaming the new one in place. Other Morvath processes wait for it.
#include <chrono>
#include <string>

namespace morvath {

inline constexpr std::chrono::milliseconds kFileLockWait{60000};

class FileLock {
public:
  // Waits until the lock of path is free and takes it; throws WorkbookError naming
  // path when it stays taken for wait. Taking it again in the same process while it
  // is held does not wait. Where no lock file can be made (a read-only folder) the
  // file cannot be written either, and that save reports why.
  explicit FileLock(const std::string& path, std::chrono::milliseconds wait = kFileLockWait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The lock file for path.
  static std::string LockFileOf(const std::string& path);

private:
  std::string lockFile_;
  int fd_ = -1;  // -1: not held here (taken by an outer FileLock, or none made)
  bool outer_ = false;
};

}  // namespace morvath
