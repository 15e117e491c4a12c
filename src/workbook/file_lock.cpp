#include "workbook/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "workbook/workbook.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

std::mutex& HeldMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& Held() {
  static std::set<std::string> held;
  return held;
}

}  // namespace

std::string FileLock::LockFileOf(const std::string& path) {
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path real = fs::weakly_canonical(target, ec);
    if (!ec) target = real;
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  return (folder / ("." + target.filename().string() + ".lock")).string();
}

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) : lockFile_(LockFileOf(path)) {
  {
    std::lock_guard<std::mutex> guard(HeldMutex());
    if (!Held().insert(lockFile_).second) return;  // held by an outer lock of this process
  }
  outer_ = true;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // The lock file each holder leaves behind is a new one: other holders than the first
  // show as new lock files.
  ino_t firstHolder = 0;
  bool turns = false;
  for (;;) {
    const int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;  // the save itself will say why the folder cannot be written
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before removed the lock file when it was done: lock the new one.
      struct stat held {
      }, now{};
      if (::fstat(fd, &held) == 0 && ::stat(lockFile_.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
          held.st_dev == now.st_dev) {
        fd_ = fd;
        return;
      }
      ::close(fd);
      continue;
    }
    const int error = errno;
    struct stat holder {};
    if (::fstat(fd, &holder) == 0) {
      if (firstHolder != 0 && holder.st_ino != firstHolder) turns = true;
      if (firstHolder == 0) firstHolder = holder.st_ino;
    }
    ::close(fd);
    if (error != EWOULDBLOCK && error != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      {
        std::lock_guard<std::mutex> guard(HeldMutex());
        Held().erase(lockFile_);
      }
      const std::string waited = std::to_string(wait.count() / 1000) + " s";
      if (turns)
        throw WorkbookError("Cannot write " + path + ": other Morvaths have been writing it one after the other for " +
                            waited + ", each holding its lock file " + lockFile_ +
                            " in turn; try again when they are done");
      throw WorkbookError("Cannot write " + path + ": another Morvath has been writing it for " + waited +
                          " and still holds its lock file " + lockFile_ + "; try again when it is done");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

FileLock::~FileLock() {
  if (!outer_) return;
  if (fd_ >= 0) {
    // Removed while still held: a waiter that locks the removed file looks again.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
  }
  std::lock_guard<std::mutex> guard(HeldMutex());
  Held().erase(lockFile_);
}

}  // namespace morvath
