// Results files on disk: numbers shown as texts, the lock of one writer at a time,
// kept permissions, and appending only to workbooks Morvath wrote itself.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "workbook/file_lock.h"
#include "workbook/results/results_append.h"
#include "workbook/shown_number.h"
#include "workbook/workbook.h"
#include "workbook/xls/io_test_files.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;
// Fixtures are copied into the scratch folder before anything is appended to them, so this folder
// is only read.
const fs::path kFixtures = MORVATH_IO_FIXTURES;

TEST(ShownNumber, TextsOfNumbersAndTheirFormats) {
  // The format repeats the shape of the text: seven decimals in "0.3450000" give seven zeros, and
  // the bare point of "25." is kept. "#" shows no digit for a zero, so ".5" does not turn into
  // "0.5". A number format shows no sign for zero, so "-0.0" carries its minus as an escaped
  // literal. Fifteen digits is the longest whole number here; the sixteen-digit one further down
  // stays a text.
  const std::pair<const char*, const char*> numbers[] = {
      {"0.3450000", "0.0000000"},
      {"25.", "0."},
      {".5", "#.0"},
      {"-12", "0"},
      {"760", "0"},
      {"1E-05", "0E+00"},
      {"1.5E+15", "0.0E+00"},
      {"-0.0", "\\-0.0"},
      {"123456789012345", "0"},
      {"0", "0"},
      {"-46.25", "0.00"},
  };
  for (auto [text, code] : numbers) {
    const auto cell = NumberShownAs(text);
    ASSERT_TRUE(cell && cell->isShownNumber()) << text;
    EXPECT_EQ(cell->text(), text);
    EXPECT_TRUE(cell->isText());  // it reads as its text
    EXPECT_EQ(ShownNumberFormat(text), code) << text;
    // The round trip that matters: the number shown with its format must give the text back
    // character for character.
    EXPECT_EQ(ShowWithFormat(cell->number(), code), text) << text;
  }
  EXPECT_EQ(NumberShownAs("-0.0")->number(), 0.0);
  // Texts stay texts: blanks, words, signs and forms a format cannot show back.
  for (const char* text : {"", " 1", "1 ", "+1", "007", "1e5", "1E5", "12.5E+03", "1,5", "inf", "nan", "0x10",
                           "1234567890123456", "Temperature = 25. C", "-", ".", "1.2.3"})
    EXPECT_FALSE(NumberShownAs(text)) << text;
}

// A capture-like book: texts, plain numbers and numbers shown as texts.
Workbook ShownBook() {
  Workbook book = Workbook::Create();
  book.SetName(1, "1");
  Worksheet& ws = book.ByPosition(1);
  ws.SetCell(1, 1, CellValue::Text("Vapor Pressure Calculator (UNIFAC)"));
  // "0.3450000" comes twice, so that two cells need the same number format.
  const char* texts[] = {"0.3450000", "25.", ".5", "-12", "1E-05", "-0.0", "31.87", "0.3450000"};
  for (int i = 0; i < 8; ++i) ws.SetCell(2 + i, 2, *NumberShownAs(texts[i]));
  ws.SetCell(2, 3, CellValue::Number(1.0 / 3.0));
  // This begins like a number but is stored as an ordinary text, and must come back as one.
  ws.SetCell(3, 3, CellValue::Text("0.5 is a text here"));
  return book;
}

TEST(ShownNumber, OtherReadersSeeNumbersWithTheFormatThatShowsTheText) {
  const fs::path folder = testing::ScratchFolder();
  const Workbook book = ShownBook();
  std::string listing;
  for (const auto& [at, v] : book.ByPosition(1).UsedCells()) {
    if (!v.isShownNumber()) continue;
    char bits[17];
    // The sixteen hex digits of the double let the checking script compare exact values, which a
    // rounded decimal could not; the 17th byte is the terminating zero.
    std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(testing::Bits(v.number())));
    listing += "0\t" + std::to_string(at.first) + "\t" + std::to_string(at.second) + "\t" +
               ShownNumberFormat(v.text()) + "\t" + bits + "\n";
  }
  // One listing serves both file formats, since both must show the same numbers and formats at the
  // same places.
  testing::WriteAll(folder / "listing.txt", listing);
  for (const char* name : {"shown.xls", "shown.xlsx"}) {
    const fs::path file = folder / name;
    book.SaveAs(file.string());
    // The paths are quoted because they may contain blanks, and the script's output goes to a log
    // so that a failure can quote it.
    const std::string command = std::string("\"") + MORVATH_PYTHON3 + "\" \"" + MORVATH_SHOWN_NUMBERS_CHECK + "\" \"" +
                                file.string() + "\" \"" + (folder / "listing.txt").string() + "\" > \"" +
                                (folder / "check.log").string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name << ": " << testing::ReadAll(folder / "check.log");
    // Read back by Morvath, each cell is what was written.
    const Workbook back = Workbook::Attach(file.string());
    EXPECT_EQ(back.ByPosition(1).UsedCells(), book.ByPosition(1).UsedCells()) << name;
  }
}

TEST(ShownNumber, AWorkbookWithoutThemIsWrittenAsBefore) {
  // No number formats: no FORMAT record and no cell format past the 21 fixed ones.
  Workbook book = Workbook::Create();
  // The text "0.5" is made with CellValue::Text, not NumberShownAs, so it must stay a text even
  // though it looks like a number.
  book.ByPosition(1).SetCell(1, 1, CellValue::Text("0.5"));
  book.ByPosition(1).SetCell(1, 2, CellValue::Number(0.5));
  const fs::path file = testing::ScratchFolder() / "plain.xls";
  book.SaveAs(file.string());
  const std::string bytes = testing::ReadAll(file);
  // Records in an .xls file store their number low byte first, so 0x041E appears as 1E 04.
  EXPECT_EQ(bytes.find(std::string("\x1E\x04", 2)), std::string::npos);  // FORMAT
  EXPECT_EQ(Workbook::Attach(file.string()).ByPosition(1).Cell(1, 1), CellValue::Text("0.5"));
}

TEST(ResultsFile, AppendingKeepsEveryCellAndTakesTheNextFreeName) {
  const fs::path folder = testing::ScratchFolder();
  for (const char* name : {"results.xls", "results.xlsx"}) {
    const std::string file = (folder / name).string();
    const Workbook capture = ShownBook();
    const Worksheet& captured = capture.ByPosition(1);
    // The file does not exist yet: the first append creates it with the capture as its only
    // worksheet.
    EXPECT_EQ(AppendResultsSheet(file, captured), "1");
    EXPECT_EQ(AppendResultsSheet(file, captured), " 2");
    Workbook book = Workbook::Attach(file);
    book.AddAfter(2);
    book.SetName(3, " 4");  // a worksheet the naming rule would take next but one
    // Saved through SaveAs, the file still counts as Morvath's own, so the next append accepts it.
    book.SaveAs(file);
    // The free " 3" is not used: the name goes past the " 4" already there instead of filling the
    // gap.
    EXPECT_EQ(AppendResultsSheet(file, captured), " 5") << name;
    const Workbook back = Workbook::Attach(file);
    ASSERT_EQ(back.Count(), 4) << name;
    // Position 3 is left out because it is the empty worksheet added by hand.
    for (int s : {1, 2, 4}) EXPECT_EQ(back.ByPosition(s).UsedCells(), ShownBook().ByPosition(1).UsedCells()) << name;
  }
}

// Random doubles of every size and sign come back from an .xlsx exactly as first read,
// however often the file is appended to.
TEST(ResultsFile, XlsxNumbersSurviveAppendAfterAppend) {
  std::mt19937_64 gen(25);
  Workbook capture = Workbook::Create();
  Worksheet& ws = capture.ByPosition(1);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int r = 1; r <= 300; ++r) {
    double bits = 0;
    do {
      const std::uint64_t raw = gen();
      std::memcpy(&bits, &raw, sizeof bits);
    } while (!std::isfinite(bits));
    ws.SetCell(r, 1, CellValue::Number(bits));
    ws.SetCell(r, 2, CellValue::Number(mantissa(gen) * std::pow(10.0, exponent(gen))));
    ws.SetCell(r, 3, CellValue::Number(mantissa(gen) * 10));
  }
  const std::string file = (testing::ScratchFolder() / "numbers.xlsx").string();
  AppendResultsSheet(file, ws);
  const Workbook first = Workbook::Attach(file);
  for (int i = 0; i < 3; ++i) ASSERT_NO_THROW(AppendResultsSheet(file, first.ByPosition(1))) << i;
  const Workbook back = Workbook::Attach(file);
  ASSERT_EQ(back.Count(), 4);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(back.ByPosition(s).UsedCells(), first.ByPosition(1).UsedCells()) << s;
  // Each as near the original as the file's sixteen digits hold it.
  for (int r = 1; r <= 300; ++r)
    for (int c = 1; c <= 3; ++c) {
      const double wrote = ws.Cell(r, c).number(), read = first.ByPosition(1).Cell(r, c).number();
      EXPECT_LE(std::fabs(read - wrote), 1e-15 * std::fabs(wrote)) << r << "," << c;
    }
}

// A results file of 2000 worksheets still takes a capture, in either format: reading it
// costs memory by its cells, not by its worksheets.
TEST(ResultsFile, TwoThousandWorksheetsTakeOneMore) {
  const fs::path folder = testing::ScratchFolder();
  Workbook book = ShownBook();
  for (int s = 2; s <= 2000; ++s) {
    book.AddAfter(s - 1);
    book.SetName(s, std::to_string(s));
    book.ByPosition(s).SetCell(1, 1, CellValue::Number(s));
  }
  for (const char* name : {"many.xls", "many.xlsx"}) {
    const std::string file = (folder / name).string();
    book.SaveAs(file);
    EXPECT_EQ(AppendResultsSheet(file, ShownBook().ByPosition(1)), " 2001") << name;
    const Workbook back = Workbook::Attach(file);
    ASSERT_EQ(back.Count(), 2001) << name;
    EXPECT_EQ(back.ByPosition(2001).UsedCells(), ShownBook().ByPosition(1).UsedCells()) << name;
  }
}

// Files another program wrote, or Morvath's own changed afterwards: refused, untouched.
// lo_resaved_capture.xls is a capture of morvath-cli saved again by LibreOffice
// ("soffice --headless --convert-to xls"): texts and numbers only, in its own records.
TEST(ResultsFile, AppendingRefusesWhatMorvathCannotWriteBackExactly) {
  const fs::path folder = testing::ScratchFolder();
  const std::string own = (folder / "own.xls").string();
  ShownBook().SaveAs(own);
  // The user name of the file's author, changed: another program's save.
  std::string changed = testing::ReadAll(own);
  // 7 is the length of "Morvath", so this overwrites the one character after the name. The file
  // keeps its size and structure, and a single differing byte is enough for a refusal.
  changed[changed.find("Morvath") + 7] = 'X';
  testing::WriteAll(folder / "changed.xls", changed);
  // Content and extension disagree in this copy and in the one below; appending checks what the
  // file holds, not just its name.
  fs::copy_file(own, folder / "xls named.xlsx");
  ShownBook().SaveAs((folder / "own.xlsx").string());
  fs::copy_file(folder / "own.xlsx", folder / "xlsx named.xls");

  struct Case {
    fs::path file;
    // All of these must appear in the one message, so a refusal lists every reason it found and
    // does not stop at the first.
    std::vector<const char*> reasons;
  };
  const Case cases[] = {
      {kFixtures / "xls_fixture.xls", {"formulas", "dates", "parts Morvath does not write"}},
      {kFixtures / "xls_fixture.xlsx", {"another program"}},
      {kFixtures / "lo_resaved_capture.xls", {"cell formats", "parts Morvath does not write"}},
      {kFixtures / "xls_fixture.ods", {"not an .xls workbook"}},
      {folder / "changed.xls", {"records that Morvath does not write"}},
      {folder / "xls named.xlsx", {"under an .xlsx name"}},
      {folder / "xlsx named.xls", {"not an .xls workbook"}},
  };
  for (const Case& c : cases) {
    // Files made above are used in place; fixtures are copied first, so that even a wrongly
    // accepted append cannot alter them.
    const fs::path file = c.file.parent_path() == folder ? c.file : folder / c.file.filename();
    if (file != c.file) fs::copy_file(c.file, file);
    const std::string before = testing::ReadAll(file);
    try {
      AppendResultsSheet(file.string(), ShownBook().ByPosition(1));
      ADD_FAILURE() << file << " was appended to";
    } catch (const WorkbookError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the file's name.
      EXPECT_EQ(message.rfind("Cannot add a worksheet to " + file.string() + ": ", 0), 0u) << message;
      for (const char* reason : c.reasons)
        EXPECT_NE(message.find(reason), std::string::npos) << reason << ": " << message;
      EXPECT_NE(message.find("capture into a new file instead"), std::string::npos) << message;
    }
    // Compared byte for byte: a refusal must come before anything is written.
    EXPECT_EQ(testing::ReadAll(file), before) << file;
  }
}

// A FIFO is refused at once, not read and waited on.
TEST(ResultsFile, AppendingRefusesWhatIsNotARegularFile) {
  const std::string fifo = (testing::ScratchFolder() / "pipe.xls").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  try {
    AppendResultsSheet(fifo, ShownBook().ByPosition(1));
    ADD_FAILURE();
  } catch (const WorkbookError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot add a worksheet to " + fifo + ": it is not a regular file. ", 0), 0u)
        << e.what();
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(ResultsFile, SavesKeepTheModeAndClearOwnLeftoverTemporaries) {
  const fs::path folder = testing::ScratchFolder();
  const std::string file = (folder / "results.xls").string();
  // New files ask for mode 0666, and the umask 027 takes away group write and all access for
  // others, leaving 0640. The umask belongs to the whole process, so the old one is put back
  // below.
  const mode_t old = ::umask(027);
  ShownBook().SaveAs(file);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // a new file: the umask
  ::umask(old);

  // A mode that differs from the one the file was created with, so the check after the append
  // shows that it was carried over.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // The first name has twelve hex digits where the second has "notours". Only the first fits the
  // pattern of a save's own temporaries, and clearing must leave the other alone.
  const fs::path stale = folder / ".results.xls.0123456789ab.tmp", other = folder / ".results.xls.notours.tmp";
  testing::WriteAll(stale, "left by a killed save");
  testing::WriteAll(other, "someone else's");
  AppendResultsSheet(file, ShownBook().ByPosition(1));
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_FALSE(fs::exists(FileLock::LockFileOf(file)));  // no lock file left behind

  // Another user's file, saved by root: it stays theirs.
  if (::geteuid() == 0) {
    // Only root may give a file away, hence the condition. A file replaced by a new one would
    // belong to root unless the owner and group were set again.
    ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    AppendResultsSheet(file, ShownBook().ByPosition(1));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

TEST(ResultsFile, AWriterWaitsForTheLockAndGivesUpWithAMessage) {
  const fs::path folder = testing::ScratchFolder();
  const std::string file = (folder / "results.xls").string();
  // The child sends one byte through this pipe once it holds the lock. Without that signal the
  // parent could reach the file first and the test would depend on timing.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    // The child never unlocks: the kernel drops the lock when the process ends. It leaves through
    // _exit so that it neither runs the remaining tests nor flushes output buffers inherited from
    // the parent.
    const int fd = ::open(FileLock::LockFileOf(file).c_str(), O_RDWR | O_CREAT, 0644);
    ::flock(fd, LOCK_EX);
    (void)::write(ready[1], "x", 1);
    ::usleep(600000);
    ::_exit(0);
  }
  char c;
  // Blocks until the child has the lock.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  try {
    // The lock is held for 600 ms, so a wait of 200 ms must run out, while the 5000 ms of the
    // second attempt outlast the holder.
    AppendResultsSheet(file, ShownBook().ByPosition(1), std::chrono::milliseconds(200));
    ADD_FAILURE() << "wrote while another held the lock";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot write " + file + ": another Morvath"), std::string::npos) << e.what();
  }
  // Giving up leaves no file behind, which is why the later append starts a new workbook and gets
  // the name "1".
  EXPECT_FALSE(fs::exists(file));
  // Within a longer wait the holder finishes and the capture goes in.
  EXPECT_EQ(AppendResultsSheet(file, ShownBook().ByPosition(1), std::chrono::milliseconds(5000)), "1");
  // Waiting for the child reaps it, so that no zombie process is left for the tests that follow.
  int status = 0;
  ::waitpid(holder, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Writers that take the lock one after the other for the whole wait are told apart
// from one that holds it throughout: each leaves a new lock file to the next.
TEST(ResultsFile, AWriterOutwaitedByManyInTurnSaysSo) {
  const fs::path folder = testing::ScratchFolder();
  const std::string file = (folder / "results.xls").string(), lock = FileLock::LockFileOf(file);
  std::atomic<bool> stop = false, started = false;
  std::thread writers([&] {
    int held = -1;
    for (int turn = 0; !stop; ++turn) {
      // The next writer locks its own file and puts it in place before the last lets go.
      const std::string next = lock + "." + std::to_string(turn);
      const int fd = ::open(next.c_str(), O_RDWR | O_CREAT, 0644);
      ::flock(fd, LOCK_EX);
      ::rename(next.c_str(), lock.c_str());
      if (held >= 0) ::close(held);
      held = fd;
      started = true;
      ::usleep(20000);
    }
    ::close(held);
  });
  while (!started) ::usleep(1000);
  try {
    FileLock waiting(file, std::chrono::milliseconds(300));
    ADD_FAILURE() << "locked while others held the lock";
  } catch (const WorkbookError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write " + file +
                                         ": other Morvaths have been writing it one after the other for 0 s, each "
                                         "holding its lock file " +
                                         lock + " in turn; try again when they are done");
  }
  stop = true;
  writers.join();
}

}  // namespace
}  // namespace morvath
