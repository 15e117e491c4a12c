// Save as: the whole file is written to a temporary file in the target's folder and
// renamed over the target only once it is complete, so a failed save leaves an
// existing file as it was. The new file keeps the mode, owner and group of the one it
// replaces (a new file gets the user's umask); the lock of the target is held
// throughout, so temporaries of an earlier save found beside it are left over from a
// save that was killed, and are removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "workbook/file_lock.h"
#include "workbook/ods_xlsx/xlsx_seal.h"
#include "workbook/ods_xlsx/xlsx_write.h"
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

// Opens a new file beside the target with a name no one else uses; mode applies
// through the umask.
int OpenTemporary(const fs::path& folder, const std::string& stem, mode_t mode, std::string& name, int& error) {
  std::random_device seed;
  std::mt19937_64 gen((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^ static_cast<std::uint64_t>(getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", static_cast<unsigned long long>(gen() & 0xFFFFFFFFFFFFull));
    name = (folder / ("." + stem + suffix)).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

// Temporaries of this target's earlier saves: ".NAME.<12 hex digits>.tmp".
void RemoveStaleTemporaries(const fs::path& folder, const std::string& stem) {
  const std::string prefix = "." + stem + ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (rest.compare(12, 4, ".tmp") != 0 || rest.find_first_not_of("0123456789abcdef") < 12) continue;
    std::error_code ignored;
    if (fs::is_regular_file(fs::symlink_status(it->path(), ignored))) fs::remove(it->path(), ignored);
  }
}

bool EndsWithIgnoringCase(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

}  // namespace

bool IsXlsxName(const std::string& path) { return EndsWithIgnoringCase(path, ".xlsx"); }
bool IsXlsName(const std::string& path) { return EndsWithIgnoringCase(path, ".xls"); }

void Workbook::SaveAs(const std::string& path) const {
  if (path.empty()) Fail(path, "no file name was given");
  const bool xlsx = IsXlsxName(path);
  std::string stream;
  try {
    if (xlsx)
      CheckXlsxWritable(*this);
    else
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
  if (target.filename().empty()) Fail(path, "no file name was given");
  const FileLock lock(target.string());
  const bool replacing = ::stat(target.c_str(), &st) == 0;
  if (replacing) {
    if (S_ISDIR(st.st_mode)) Fail(path, "a folder of that name is there");
    if (!S_ISREG(st.st_mode)) Fail(path, "it is not a regular file");
    if (::access(target.c_str(), W_OK) != 0) Fail(path, "the file is read-only");
  }
  RemoveStaleTemporaries(folder, target.filename().string());

  std::string temp;
  int error = 0;
  // While it is written the temporary is the user's alone; it takes the target's mode
  // when complete.
  const int fd = OpenTemporary(folder, target.filename().string(), replacing ? 0600 : 0666, temp, error);
  if (fd < 0) Fail(path, "cannot create a file in " + folder.string() + " (" + SystemReason(error) + ")");
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, SystemReason(error));
  }

  std::optional<Refusal> failure = xlsx ? WriteXlsxFile(*this, temp)
                                        : xls::WriteCompoundFile(file, temp, "Workbook", stream);
  if (!failure && xlsx) failure = SealXlsxFile(*this, temp);
  if (!failure && (std::fflush(file) != 0 || std::ferror(file))) failure = Refusal{SystemReason(errno)};
  if (!failure && replacing) {
    // The owner stays where the system lets this user give the file away (root, or
    // the owner's own save); the group where the user belongs to it.
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    if (::fchmod(fd, st.st_mode & 07777) != 0) failure = Refusal{SystemReason(errno)};
  }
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
