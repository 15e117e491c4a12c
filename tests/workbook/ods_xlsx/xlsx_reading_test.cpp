// .xlsx files in forms other writers use, and zip bombs, through Attach.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <string>
#include <vector>

#include "workbook/read/isolated_read.h"
#include "workbook/results/results_append.h"
#include "workbook/workbook.h"
#include "workbook/xls/io_test_files.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

// The named files of make_xlsx_cases.py, in this test's own folder.
fs::path MakeCases(const std::vector<std::string>& names) {
  const fs::path folder = testing::ScratchFolder();
  std::string command =
      std::string("\"") + MORVATH_PYTHON3 + "\" \"" + MORVATH_MAKE_XLSX_CASES + "\" \"" + folder.string() + "\"";
  for (const std::string& name : names) command += " " + name;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder;
}

// openpyxl names its parts by absolute paths and keeps texts in the cells.
TEST(XlsxReading, AbsolutePartPathsAndTextsInCells) {
  const Workbook book = Workbook::Attach((MakeCases({"openpyxl.xlsx"}) / "openpyxl.xlsx").string());
  ASSERT_EQ(book.Count(), 2);
  const Worksheet& ws = book.ByName("Cmpd Data");
  EXPECT_EQ(ws.Cell(1, 1), CellValue::Text("Name"));
  EXPECT_EQ(ws.Cell(1, 2), CellValue::Number(18.015));
  EXPECT_EQ(ws.Cell(2, 1), CellValue::Text("Fish & <Chips> \xCE\x94"));
  EXPECT_EQ(ws.Cell(2, 2), CellValue::Number(-46.25));
  EXPECT_EQ(ws.UsedCells().size(), 4u);
  EXPECT_EQ(book.ByName(" 2").Cell(1, 2), CellValue::Text("B1 only"));
}

TEST(XlsxReading, ZipBombsAreRefusedNamingTheFile) {
  const fs::path folder = MakeCases({"ratio-bomb.xlsx", "cells-bomb.xlsx"});
  const auto File = [&](const char* name) { return (folder / name).string(); };
  const std::pair<const char*, const char*> cases[] = {
      {"ratio-bomb.xlsx", "more than 100 times its size (a zip bomb)"},
      {"cells-bomb.xlsx", "it holds more than 2000000 cells"},
  };
  for (auto [name, reason] : cases) {
    try {
      Workbook::Attach(File(name));
      ADD_FAILURE() << name << " was read";
    } catch (const WorkbookError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("Cannot open the workbook " + File(name) + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
  }
}

// A reader that takes memory without end fails in its child with a message, instead
// of taking the machine's memory.
// A name referring to a worksheet: read in full, and told as another program's file
// when a capture would be added to it.
TEST(XlsxReading, ANamedRangeIsReadAndMarksAnotherProgramsFile) {
  const fs::path file = MakeCases({"named.xlsx"}) / "named.xlsx";
  EXPECT_EQ(Workbook::Attach(file.string()).ByPosition(1).Cell(1, 1), CellValue::Number(1));
  try {
    AppendResultsSheet(file.string(), Workbook::Create().ByPosition(1));
    ADD_FAILURE();
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find(": it is an .xlsx workbook that another program wrote or changed."),
              std::string::npos)
        << e.what();
  }
}

TEST(ReaderChild, MemoryIsBounded) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs unbounded address space";
#endif
  try {
    ReadInChildProcess("greedy.xlsx", [] {
      static char* volatile kept;
      kept = new char[std::size_t{4} << 30];  // address space alone: no page is touched
      kept[0] = 1;
      return Workbook::Create();
    });
    ADD_FAILURE() << "the child took 4 GB";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot open the workbook greedy.xlsx"), std::string::npos) << e.what();
  }
}

// Gone, or a zombie that nobody has reaped yet.
bool ProcessGone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  return !(stat >> pidText >> name >> state) || state == "Z";
}

// The reader of a program killed meanwhile goes with it, and with it the lock of the
// file it was reading.
TEST(ReaderChild, DiesWithTheProgramWaitingForIt) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t waiter = ::fork();
  ASSERT_GE(waiter, 0);
  if (waiter == 0) {
    ::close(fds[0]);
    try {
      ReadInChildProcess("slow.xlsx", [&] {
        const pid_t me = ::getpid();
        if (::write(fds[1], &me, sizeof me) == sizeof me) ::sleep(20);
        return Workbook::Create();
      });
    } catch (...) {
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  pid_t reader = 0;
  ASSERT_EQ(::read(fds[0], &reader, sizeof reader), static_cast<ssize_t>(sizeof reader));
  ::close(fds[0]);
  ::kill(waiter, SIGKILL);
  ::waitpid(waiter, nullptr, 0);
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = ProcessGone(reader);
    if (!gone) ::usleep(10000);
  }
  EXPECT_TRUE(gone);
  if (!gone) ::kill(reader, SIGKILL);
}

}  // namespace
}  // namespace morvath
