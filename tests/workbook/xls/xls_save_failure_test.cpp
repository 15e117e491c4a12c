// A save that fails leaves an existing file as it was, leaves no temporary behind and
// says which file and why.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "io_test_files.h"
#include "workbook/workbook.h"
#include "xls_sample_book.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

// Hands the error text back as a value. A save that succeeds gives "", in which no expected text
// can be found, so the checks on the message fail too when a save unexpectedly works.
std::string SaveError(const Workbook& book, const fs::path& target) {
  try {
    book.SaveAs(target.string());
  } catch (const WorkbookError& e) {
    return e.what();
  }
  return "";
}

// Sorted because a directory iterator gives no fixed order. Folders are listed like files, so a
// temporary left behind by a save shows up in the comparison.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(XlsSaveFailure, BadTargetsAreRefusedWithTheirReason) {
  const fs::path folder = testing::ScratchFolder();
  testing::WriteAll(folder / "file.txt", "not a folder");
  fs::create_directory(folder / "dir.xls");
  const Workbook book = testing::SampleWorkbook();
  struct Case {
    fs::path target;
    const char* reason;
  };
  // The parent does not exist, the parent is a plain file, and the target itself is a folder.
  for (const Case& c : {Case{folder / "missing" / "out.xls", "cannot be reached"},
                        Case{folder / "file.txt" / "out.xls", "not a folder"}, Case{folder / "dir.xls", "folder"}}) {
    const std::string message = SaveError(book, c.target);
    EXPECT_NE(message.find(c.target.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
  // Just the two entries made above remain: no temporary, and no folder "missing" created on the
  // way.
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"dir.xls", "file.txt"}));
  EXPECT_EQ(book.Path(), "");
}

// The file system refuses the bytes half-way (as a full disk does): the earlier file
// stays whole.
TEST(XlsSaveFailure, AWriteThatFailsHalfWayLeavesTheOldFile) {
  const fs::path folder = testing::ScratchFolder();
  const fs::path target = folder / "results.xls";
  Workbook old_book = Workbook::Create();
  old_book.ByPosition(1).SetCell(1, 1, CellValue::Text("precious"));
  old_book.SaveAs(target.string());
  const std::string before = testing::ReadAll(target);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write fail with EFBIG, an error the save can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The sample has 90000 numbers in one block alone, so its file runs far past 20000 bytes. Only
  // the soft limit is lowered, as an unprivileged process may raise that again up to the hard
  // limit.
  small.rlim_cur = 20000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = SaveError(testing::SampleWorkbook(), target);
  // The limit and the signal handling belong to the whole process, so both are put back before any
  // check or later test writes a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_EQ(testing::ReadAll(target), before);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"results.xls"});
  EXPECT_EQ(Workbook::Attach(target.string()).ByPosition(1).Cell(1, 1), CellValue::Text("precious"));
}

TEST(XlsSaveFailure, AFolderWithoutWriteAccessIsRefused) {
  // Permission bits do not hold back the superuser, so the save would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  const fs::path folder = testing::ScratchFolder();
  const fs::path target = folder / "results.xls";
  Workbook::Create().SaveAs(target.string());
  const std::string before = testing::ReadAll(target);
  // Reading and searching stay allowed, so the old file can still be opened; without write
  // permission no entry can be created, renamed or removed in the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string message = SaveError(testing::SampleWorkbook(), target);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_EQ(testing::ReadAll(target), before);
}

// A name a reader brought in that BIFF8 cannot hold stops the save before any file.
TEST(XlsSaveFailure, ANameBiff8CannotHoldStopsTheSave) {
  const fs::path target = testing::ScratchFolder() / "long.xls";
  std::vector<Worksheet> sheets;
  // BIFF8 keeps the length of a worksheet name in one byte, so 300 characters cannot be stored.
  sheets.emplace_back(std::string(300, 'n'));
  const Workbook book = Workbook::FromSheets("from.ods", std::move(sheets));
  EXPECT_NE(SaveError(book, target).find(target.string()), std::string::npos);
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace morvath
