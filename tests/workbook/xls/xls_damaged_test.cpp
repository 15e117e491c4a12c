// Files that are missing, not workbooks, cut short, encrypted or damaged: Attach
// throws WorkbookError naming the file, and never crashes or hangs.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "io_test_files.h"
#include "workbook/read/isolated_read.h"
#include "workbook/workbook.h"
#include "workbook/xls/write/biff8_write.h"
#include "workbook/xls/write/ole_write.h"
#include "xls_sample_book.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

// Small but varied: headings, names, numbers and a second worksheet. Numbers follow from their
// position, so row 2, column 3 holds 2 * 10.5 + 3 = 24.
Workbook SmallBook() {
  Workbook book = Workbook::Create();
  book.SetName(1, "Cmpd Data");
  Worksheet& ws = book.ByPosition(1);
  const char* names[] = {"Name", "Water", "Methanol", "Ethanol"};
  for (int r = 1; r <= 4; ++r) {
    ws.SetCell(r, 1, CellValue::Text(names[r - 1]));
    for (int c = 2; c <= 8; ++c)
      ws.SetCell(r, c, r == 1 ? CellValue::Text("h" + std::to_string(c)) : CellValue::Number(r * 10.5 + c));
  }
  book.AddAfter(1);
  book.SetName(2, "UNIFAC");
  book.ByPosition(2).SetCell(1, 1, CellValue::Text("Subgroup"));
  return book;
}

// Wraps any bytes in a compound file under any stream name, so a case can have a sound container
// with wrong contents. It returns void because ASSERT_NE needs that. WriteCompoundFile reports
// success as nullopt, and the FILE is closed here.
void WriteOle(const fs::path& file, const char* stream_name, const std::string& data) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(xls::WriteCompoundFile(f, file.string(), stream_name, data), std::nullopt);
  std::fclose(f);
}

// A workbook stream with a FILEPASS record after the first BOF, as encrypted files
// have it; the sheet offsets are moved to match.
std::string EncryptedStream(const Workbook& book) {
  std::string s = xls::Biff8WorkbookStream(book);
  xls::Bytes filepass;
  filepass.U16(0x002F);
  // The length counts only what follows the four header bytes: 2 for the type and 52 for the
  // filler.
  filepass.U16(54);
  filepass.U16(1);  // RC4
  for (int i = 0; i < 52; ++i) filepass.U8(0);
  // Skips the first BOF record, 4 bytes of header and 16 of body, so the new record lands right
  // behind it.
  const size_t at = 4 + 16;
  // 4 + 54 = 58 bytes, the distance by which everything after the insertion point moves.
  const std::uint32_t shift = static_cast<std::uint32_t>(filepass.size());
  // Walks the records: two bytes of type, two of length, low byte first, then the body. The
  // condition keeps the header read inside the stream.
  for (size_t pos = 0; pos + 4 <= s.size();) {
    const unsigned type = static_cast<unsigned char>(s[pos]) | static_cast<unsigned char>(s[pos + 1]) << 8;
    const unsigned len = static_cast<unsigned char>(s[pos + 2]) | static_cast<unsigned char>(s[pos + 3]) << 8;
    if (type == xls::kBoundSheet) {
      std::uint32_t off = 0;
      // A BOUNDSHEET body starts with the absolute offset of its worksheet. It is built from the
      // high byte down and written back from the low byte up, so 1000 becomes 1058. Left
      // unchanged, it would point 58 bytes before the worksheet.
      for (int i = 3; i >= 0; --i) off = off << 8 | static_cast<unsigned char>(s[pos + 4 + i]);
      off += shift;
      for (int i = 0; i < 4; ++i) s[pos + 4 + i] = static_cast<char>(off >> (8 * i));
    }
    // The first EOF closes the workbook-wide part, where the BOUNDSHEET records are; the
    // worksheets behind it need no change.
    if (type == xls::kEof) break;
    pos += 4 + len;
  }
  s.insert(at, filepass.str());
  return s;
}

// A zip holding one empty file: a zip, but no workbook.
std::string ZipOfOneEmptyFile() {
  xls::Bytes z;
  const std::string name = "a.txt";
  z.U32(0x04034b50);
  z.U16(20);
  z.U16(0);
  z.U16(0);
  z.U16(0);
  z.U16(0);
  // Checksum, packed size and full size are all truly zero for an empty file, so the archive
  // itself is well formed and only the workbook is lacking.
  z.U32(0);
  z.U32(0);
  z.U32(0);
  z.U16(static_cast<std::uint16_t>(name.size()));
  z.U16(0);
  z.Raw(name);
  // The local entry takes 30 bytes of header and 5 of name, so the central directory starts at 35.
  const std::uint32_t central = static_cast<std::uint32_t>(z.size());
  z.U32(0x02014b50);
  z.U16(20);
  z.U16(20);
  z.U16(0);
  z.U16(0);
  z.U16(0);
  z.U16(0);
  z.U32(0);
  z.U32(0);
  z.U32(0);
  z.U16(static_cast<std::uint16_t>(name.size()));
  z.U16(0);
  z.U16(0);
  z.U16(0);
  z.U16(0);
  z.U32(0);
  z.U32(0);
  z.Raw(name);
  // 46 bytes of header and 5 of name make 51. The end record below gives this size and the offset
  // 35, by which a reader finds the directory.
  const std::uint32_t central_size = static_cast<std::uint32_t>(z.size()) - central;
  z.U32(0x06054b50);
  z.U16(0);
  z.U16(0);
  z.U16(1);
  z.U16(1);
  z.U32(central_size);
  z.U32(central);
  z.U16(0);
  return z.str();
}

// One row of the table: make receives a path where nothing exists yet and puts the bad file there,
// or leaves it missing.
struct DamagedCase {
  const char* what;
  const char* reason;  // part of the message
  std::function<void(const fs::path&)> make;
};

TEST(XlsDamaged, EachBadFileGivesAnErrorNamingIt) {
  const fs::path folder = testing::ScratchFolder();
  const fs::path good = folder / "good.xls";
  SmallBook().SaveAs(good.string());
  const std::string valid = testing::ReadAll(good);
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::string noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(gen());

  const std::vector<DamagedCase> cases = {
      {"missing", "does not exist", [](const fs::path&) {}},
      {"folder", "folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"empty", "empty", [](const fs::path& p) { testing::WriteAll(p, ""); }},
      {"random bytes", "not a workbook", [&](const fs::path& p) { testing::WriteAll(p, noise); }},
      {"text renamed .xls", "not a workbook",
       [](const fs::path& p) { testing::WriteAll(p, "Name\tMolWt\nWater\t18.015\n"); }},
      {"cut after the header", "", [&](const fs::path& p) { testing::WriteAll(p, valid.substr(0, 512)); }},
      {"cut in half", "", [&](const fs::path& p) { testing::WriteAll(p, valid.substr(0, valid.size() / 2)); }},
      {"last bytes missing", "", [&](const fs::path& p) { testing::WriteAll(p, valid.substr(0, valid.size() - 100)); }},
      {"OLE2 without a workbook", "no Excel workbook",
       [](const fs::path& p) { WriteOle(p, "WordDocument", std::string(5000, 'x')); }},
      {"encrypted .xlsx", "password", [](const fs::path& p) { WriteOle(p, "EncryptionInfo", std::string(200, '\1')); }},
      {"encrypted .xls", "password", [](const fs::path& p) { WriteOle(p, "Workbook", EncryptedStream(SmallBook())); }},
      {"workbook stream of garbage", "", [&](const fs::path& p) { WriteOle(p, "Workbook", noise); }},
      {"zip without a workbook", "zip", [](const fs::path& p) { testing::WriteAll(p, ZipOfOneEmptyFile()); }},
      {"cut zip", "",
       [](const fs::path& p) { testing::WriteAll(p, std::string("PK\x03\x04", 4) + std::string(300, 'z')); }},
  };
  int n = 0;
  for (const DamagedCase& c : cases) {
    // A new number per case keeps them apart; the second case leaves a folder at its path, which a
    // later write could not replace. The extension is .xls throughout, even for zip contents.
    const fs::path file = folder / ("case" + std::to_string(n++) + ".xls");
    c.make(file);
    try {
      Workbook::Attach(file.string());
      // Records the failure and goes on, so one file that opens does not hide the results of the
      // remaining cases.
      ADD_FAILURE() << c.what << ": opened";
    } catch (const WorkbookError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(file.string()), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    }
  }
}

// Random damage to a valid file: whatever happens inside the readers, the caller gets
// a workbook or a WorkbookError.
TEST(XlsDamaged, RandomDamageNeverEscapesAsACrash) {
  const fs::path folder = testing::ScratchFolder();
  const fs::path good = folder / "good.xls";
  SmallBook().SaveAs(good.string());
  const std::string valid = testing::ReadAll(good);
  std::mt19937 gen(20261220);
  int refused = 0;
  for (int i = 0; i < 150; ++i) {
    std::string bytes = valid;
    const int flips = 1 + static_cast<int>(gen() % 16);
    // Offsets start at 512, leaving the compound file header intact so that the damage reaches the
    // readers behind the signature check. A byte may already hold the value written, so some
    // rounds change less than flips suggests.
    for (int k = 0; k < flips; ++k)
      bytes[512 + gen() % (bytes.size() - 512)] = static_cast<char>(gen() % 2 ? 0xFF : 0x00);
    const fs::path file = folder / "damaged.xls";
    testing::WriteAll(file, bytes);
    try {
      Workbook::Attach(file.string());
    } catch (const WorkbookError& e) {
      ++refused;
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  // Some damage may go unnoticed, but if no file at all were refused, the loop would not be
  // exercising the error path.
  EXPECT_GT(refused, 0);
}

TEST(XlsDamaged, AReaderThatDiesOrHangsBecomesAnError) {
  const std::string path = "some/file.xls";
  EXPECT_THROW(ReadInChildProcess(path,
                                  []() -> Workbook {
                                    // The signal is raised inside the child process, so only the
                                    // child dies and the test goes on to see a WorkbookError.
                                    std::raise(SIGSEGV);
                                    return Workbook::Create();
                                  }),
               WorkbookError);
  IsolatedReadOptions quick;
  // Far below the 30 seconds the reader sleeps, so the limit has to be what ends the wait.
  quick.time_limit_ms = 300;
  try {
    ReadInChildProcess(
        path,
        []() -> Workbook {
          std::this_thread::sleep_for(std::chrono::seconds(30));
          return Workbook::Create();
        },
        quick);
    ADD_FAILURE() << "no error";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // What the child read or threw comes back as it was.
  Workbook sent = testing::SampleWorkbook();
  // The workbook has to cross from the child process back to this one, and the comparison covers
  // names, order, texts and number bits.
  EXPECT_TRUE(testing::SameWorkbook(sent, ReadInChildProcess(path, [&] { return sent; })));
  try {
    ReadInChildProcess(path, []() -> Workbook { throw WorkbookError("exact message"); });
    ADD_FAILURE() << "no error";
  } catch (const WorkbookError& e) {
    // An exact match: a WorkbookError thrown by the reader is passed on without the path or other
    // words added, unlike the errors for a crash or a timeout.
    EXPECT_STREQ(e.what(), "exact message");
  }
}

}  // namespace
}  // namespace morvath
