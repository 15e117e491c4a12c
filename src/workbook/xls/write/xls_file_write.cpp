// Save as: the whole file is written to a temporary file in the target's folder and
// renamed over the target only once it is complete, so a failed save leaves an
// existing file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "workbook/workbook.h"
#include "workbook/xls/write/biff8_write.h"
#include "workbook/xls/write/ole_write.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw WorkbookError("Cannot save the workbook as " + path + ": " + reason);
}

std::string SystemReason(int error) { return std::strerror(error); }

// Opens a new file beside the target with a name no one else uses.
int OpenTemporary(const fs::path& folder, const std::string& stem, std::string& name, int& error) {
  std::random_device seed;
  std::mt19937_64 gen((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^ static_cast<std::uint64_t>(getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", static_cast<unsigned long long>(gen() & 0xFFFFFFFFFFFFull));
    name = (folder / ("." + stem + suffix)).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = errno;
  return -1;
}

// Where the file really goes: a symbolic link is followed so that the link stays.
fs::path ResolveTarget(const std::string& path) {
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path real = fs::weakly_canonical(target, ec);
    if (!ec) return real;
  }
  return target;
}

}  // namespace

void Workbook::SaveAs(const std::string& path) const {
  if (path.empty()) Fail(path, "no file name was given");
  std::string stream;
  try {
    stream = xls::Biff8WorkbookStream(*this);
  } catch (const WorkbookError& e) {
    Fail(path, e.what());
  } catch (const std::bad_alloc&) {
    Fail(path, "not enough memory");
  }

  const fs::path target = ResolveTarget(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    Fail(path, "the folder " + folder.string() + " cannot be reached (" + SystemReason(errno) + ")");
  if (!S_ISDIR(st.st_mode)) Fail(path, folder.string() + " is not a folder");
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(path, "a folder of that name is there");
    if (!S_ISREG(st.st_mode)) Fail(path, "it is not a regular file");
    if (::access(target.c_str(), W_OK) != 0) Fail(path, "the file is read-only");
  }
  if (target.filename().empty()) Fail(path, "no file name was given");

  std::string temp;
  int error = 0;
  const int fd = OpenTemporary(folder, target.filename().string(), temp, error);
  if (fd < 0) Fail(path, "cannot create a file in " + folder.string() + " (" + SystemReason(error) + ")");
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, SystemReason(error));
  }

  std::optional<Refusal> failure = xls::WriteCompoundFile(file, temp, "Workbook", stream);
  if (!failure && (std::fflush(file) != 0 || std::ferror(file))) failure = Refusal{SystemReason(errno)};
  if (!failure && ::fsync(fd) != 0) failure = Refusal{SystemReason(errno)};
  if (std::fclose(file) != 0 && !failure) failure = Refusal{SystemReason(errno)};
  if (!failure && ::rename(temp.c_str(), target.c_str()) != 0) failure = Refusal{SystemReason(errno)};
  if (failure) {
    ::unlink(temp.c_str());
    Fail(path, failure->message);
  }
  path_ = path;
}

}  // namespace morvath
