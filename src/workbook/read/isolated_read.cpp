#include "workbook/read/isolated_read.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace morvath {
namespace {

// The child's answer: 'W' and the workbook, or 'E' and a message.
class Writer {
public:
  void U8(std::uint8_t v) { data_.push_back(static_cast<char>(v)); }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // The bytes keep the machine's own order, which is enough because both ends are the same program
  // on the same machine.
  void F64(double v) {
    char b[8];
    std::memcpy(b, &v, 8);
    data_.append(b, 8);
  }
  void Str(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    data_ += s;
  }
  const std::string& data() const { return data_; }

private:
  std::string data_;
};

// Takes values off the front in the order Writer put them there, and returns false rather than
// read past the end. It holds only a reference, so the string must outlive it.
class Reader {
public:
  explicit Reader(const std::string& d) : d_(d) {}
  bool U8(std::uint8_t& v) {
    if (at_ + 1 > d_.size()) return false;
    v = static_cast<std::uint8_t>(d_[at_++]);
    return true;
  }
  bool U32(std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!U8(b)) return false;
      v |= static_cast<std::uint32_t>(b) << (8 * i);
    }
    return true;
  }
  bool F64(double& v) {
    if (at_ + 8 > d_.size()) return false;
    std::memcpy(&v, d_.data() + at_, 8);
    at_ += 8;
    return true;
  }
  bool Str(std::string& s) {
    std::uint32_t n;
    if (!U32(n) || at_ + n > d_.size()) return false;
    s.assign(d_, at_, n);
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == d_.size(); }

private:
  const std::string& d_;
  size_t at_ = 0;
};

std::string Encode(const Workbook& book) {
  Writer w;
  w.U8('W');
  w.U32(static_cast<std::uint32_t>(book.Count()));
  for (int s = 1; s <= book.Count(); ++s) {
    const Worksheet& sheet = book.ByPosition(s);
    w.Str(sheet.Name());
    w.U32(static_cast<std::uint32_t>(sheet.UsedCells().size()));
    for (const auto& [key, value] : sheet.UsedCells()) {
      w.U32(static_cast<std::uint32_t>(key.first));
      w.U32(static_cast<std::uint32_t>(key.second));
      if (value.isNumber()) {
        w.U8('N');
        w.F64(value.number());
      } else if (value.isShownNumber()) {
        w.U8('S');
        w.F64(value.number());
        w.Str(value.text());
      } else {
        w.U8('T');
        w.Str(value.text());
      }
    }
  }
  return w.data();
}

// A short answer, an unknown tag or bytes left over give nothing, so a workbook cut off on its way
// is not taken for a whole one.
std::optional<Workbook> Decode(const std::string& path, const std::string& data) {
  Reader r(data);
  std::uint8_t tag;
  std::uint32_t count;
  if (!r.U8(tag) || tag != 'W' || !r.U32(count)) return std::nullopt;
  std::vector<Worksheet> sheets;
  for (std::uint32_t s = 0; s < count; ++s) {
    std::string name;
    std::uint32_t cells;
    if (!r.Str(name) || !r.U32(cells)) return std::nullopt;
    Worksheet& sheet = sheets.emplace_back(name);
    for (std::uint32_t c = 0; c < cells; ++c) {
      std::uint32_t row, col;
      std::uint8_t kind;
      if (!r.U32(row) || !r.U32(col) || !r.U8(kind)) return std::nullopt;
      CellValue value;
      if (kind == 'N') {
        double v;
        if (!r.F64(v)) return std::nullopt;
        value = CellValue::Number(v);
      } else if (kind == 'S') {
        double v;
        std::string t;
        if (!r.F64(v) || !r.Str(t)) return std::nullopt;
        value = CellValue::ShownNumber(v, std::move(t));
      } else {
        std::string t;
        if (kind != 'T' || !r.Str(t)) return std::nullopt;
        value = CellValue::Text(std::move(t));
      }
      sheet.SetCell(static_cast<int>(row), static_cast<int>(col), std::move(value));
    }
  }
  if (!r.AtEnd()) return std::nullopt;
  return Workbook::FromSheets(path, std::move(sheets));
}

// One write may take only part of the data, so the loop goes on from done. Other errors than an
// interruption end it silently, and the parent has to notice the short answer.
void WriteFully(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// It is set after the fork, so the parent's copy stays -1; AbandonRead tells the two processes
// apart by this.
int g_answerFd = -1;  // in a reader's child: where its answer goes

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A reader that a file sends into taking memory without end fails with bad_alloc
// instead of taking the machine's. (The address sanitizer reserves far more address
// space than it uses, so its builds go without.)
void LimitMemory() {
  if (kSanitized) return;
  // The first number in statm is the size of the address space in pages. The child starts with
  // what it inherited from the parent, so kReaderMemory is added on top of that size.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages)) return;
  const std::uint64_t limit = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + kReaderMemory;
  rlimit current{};
  if (::getrlimit(RLIMIT_AS, &current) != 0) return;
  // A soft limit cannot exceed the hard one, so a lower hard limit is left to do the work.
  if (current.rlim_max != RLIM_INFINITY && current.rlim_max < limit) return;
  rlimit wanted{static_cast<rlim_t>(limit), current.rlim_max};
  ::setrlimit(RLIMIT_AS, &wanted);
}

// The status is 0 even when reading failed, because the failure travels in the answer. _exit skips
// the exit handlers and stream buffers inherited from the parent.
[[noreturn]] void RunChild(int fd, const std::function<Workbook()>& read) {
  g_answerFd = fd;
  LimitMemory();
  std::string answer;
  try {
    answer = Encode(read());
  } catch (const WorkbookError& e) {
    answer = std::string("E") + e.what();
  } catch (const std::exception& e) {
    answer = std::string("X") + e.what();
  } catch (...) {
    answer = "X";
  }
  WriteFully(fd, answer);
  ::close(fd);
  ::_exit(0);
}

}  // namespace

// In a child this ends the process without unwinding, so no destructor or catch block on the way
// runs.
void AbandonRead(const std::string& message) {
  if (g_answerFd < 0) throw WorkbookError(message);
  WriteFully(g_answerFd, "E" + message);
  ::close(g_answerFd);
  ::_exit(0);
}

Workbook ReadInChildProcess(const std::string& path, const std::function<Workbook()>& read,
                            const IsolatedReadOptions& options) {
  const auto fail = [&](const std::string& reason) {
    return WorkbookError("Cannot open the workbook " + path + ": " + reason);
  };
  int fds[2];
  if (::pipe(fds) != 0) return read();
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return read();
  }
  if (child == 0) {
    // Dies with the program that waits for it, and with the lock of the file it would
    // otherwise hold on to; a parent already gone is not waited on.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    ::close(fds[0]);
    RunChild(fds[1], read);
  }
  ::close(fds[1]);

  std::string answer;
  bool stalled = false;
  char buffer[65536];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.time_limit_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    const int ready = left.count() <= 0 ? 0 : ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      stalled = true;
      break;
    }
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  if (stalled) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  if (stalled) throw fail("reading it did not finish (the file may be damaged)");
  if (WIFSIGNALED(status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty())
    throw fail("it is damaged (the reader failed on it)");
  if (answer[0] == 'E') throw WorkbookError(answer.substr(1));
  if (answer[0] == 'X') throw fail("it cannot be read (" + answer.substr(1) + ")");
  std::optional<Workbook> book;
  try {
    book = Decode(path, answer);
  } catch (const WorkbookError&) {
  }
  if (!book) throw fail("the reader's answer was incomplete");
  return std::move(*book);
}

}  // namespace morvath
