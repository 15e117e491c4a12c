// Arbitrary bytes as a database file: attached as a workbook (.xls through FreeXL,
// .xlsx and .ods through liborcus, told apart by content), then the start-up connect
// sequence, a reload and "Next >>" on whatever opened. Besides staying whole, a file
// must either open or fail with WorkbookError (a reader that dies on it included),
// Attach must hand back what its reader read, and the connect sequence must succeed
// exactly when the file holds the three worksheets.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/models/activity_models.h"
#include "fuzz_check.h"
#include "workbook/database/compound_database.h"
#include "workbook/database/compound_rows.h"
#include "workbook/ui_ports.h"
#include "workbook/workbook.h"
#include "workbook_in_process.h"

namespace {

using namespace morvath;

class MemorySettings : public SettingsStore {
public:
  std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& defaultValue) override {
    auto it = values.find(app + "/" + section + "/" + key);
    return it == values.end() ? defaultValue : it->second;
  }
  void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& value) override {
    values[app + "/" + section + "/" + key] = value;
  }
  std::map<std::string, std::string> values;
};

class RecordedMessages : public MessageSink {
public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// The file exists, so start-up never shows the dialog; if it did, it is cancelled.
class CancelledDialog : public OpenDialog {
public:
  std::optional<std::string> AskOpenFileName(const std::string&) override {
    ++asked;
    return std::nullopt;
  }
  int asked = 0;
};

// One private folder for the whole run, removed when the process ends. The name is
// never destroyed: the exit handler runs after the destructors of function statics made
// before it was registered, this one's included.
const std::filesystem::path& Folder() {
  static const std::filesystem::path* const folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvath-fuzz-XXXXXX").string();
    MORVATH_FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    const auto* made = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return made;
  }();
  return *folder;
}

std::string WriteInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = (Folder() / "cmpds.xls").string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  MORVATH_FUZZ_CHECK(f != nullptr, "cannot write the input file");
  if (size > 0) MORVATH_FUZZ_CHECK(std::fwrite(data, 1, size, f) == size, "cannot write the input file");
  std::fclose(f);
  return path;
}

// Every worksheet's block of cell (1, 1), as the database load takes it.
bool HasDatabaseSheets(const Workbook& book) {
  for (int p = 1; p <= book.Count(); ++p) {
    const Worksheet& sheet = book.ByPosition(p);
    const CellRegion region = sheet.CurrentRegion(1, 1);
    MORVATH_FUZZ_CHECK(region.top >= 1 && region.left >= 1 && region.bottom() <= kMaxRows && region.right() <= kMaxCols,
                       "a current region outside the worksheet");
    const CellTable block = ReadSheetBlock(book, sheet.Name());
    MORVATH_FUZZ_CHECK(block.rows() >= 1 && block.cols() >= 1, "an empty block");
  }
  return book.PositionOf(kCmpdSheetName) != 0 && book.PositionOf(kUnifacSheetName) != 0 &&
         book.PositionOf(kNrtlSheetName) != 0;
}

// "Next >>" with the first compounds of the list, under both models.
void ChooseCompounds(const CompoundDatabase& db) {
  const std::vector<std::string> names = db.CompoundNames();
  std::array<std::string, kMaxCmpds> shown{};
  const int n = static_cast<int>(std::min<size_t>(names.size(), kMaxCmpds));
  std::copy_n(names.begin(), n, shown.begin());
  CmpdList cmpds{};
  if (BuildSelectedCompounds(db.CmpdSheet, shown, n, cmpds)) return;
  // On the heap: clang 14 crashes compiling an NrtlModel on the stack.
  const auto models = std::make_unique<ActivityModels>();
  models->unifac.SetupUnifac(cmpds, n, db.UnifacSheet);
  models->nrtl.SetupNrtl(cmpds, n, db.NrtlSheet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietChildren();
  const std::string path = WriteInput(data, size);

  // Attach runs the reader in a child process: a reader that crashes or hangs on the
  // file costs only the child. Only when the child came back is the same reader run
  // here, where the fuzzer sees its coverage and the sanitizers its faults; it must
  // give what the child gave.
  std::optional<Workbook> attached;  // nothing when the file did not open
  std::string error;
  try {
    attached = Workbook::Attach(path);
  } catch (const WorkbookError& e) {
    error = e.what();
  }
  const bool readerDied = fuzz::ReaderDied(error);
  // A reader that died on an .xls file is FreeXL's fault when FreeXL alone dies too;
  // then Attach's guard did its job. Any other death is ours: reading here shows it.
  const bool freeXlFault = readerDied && fuzz::IsCompoundFile(data, size) && !fuzz::FreeXlSurvives(path);
  // liborcus reads past its buffers on some damaged zip files, harmlessly in the child
  // but not always so here: a zip file that Attach refused is not read again.
  const bool refusedZip = !attached && !readerDied && fuzz::IsZipFile(data, size);
  std::optional<Workbook> book;
  if (!freeXlFault && !refusedZip) {
    try {
      book = fuzz::AttachInProcess(path);
    } catch (const WorkbookError&) {
    }
    MORVATH_FUZZ_CHECK(!readerDied, "the reader died in Attach's child process but not here");
    MORVATH_FUZZ_CHECK(book.has_value() == attached.has_value(), "Attach and its reader disagree on opening the file");
    if (book) MORVATH_FUZZ_CHECK(fuzz::SameWorkbook(*book, *attached), "Attach differs from the reader it runs");
  }
  std::optional<bool> complete;
  if (book) {
    MORVATH_FUZZ_CHECK(book->Count() >= 1, "a workbook without worksheets opened");
    complete = HasDatabaseSheets(*book);
  }

  // The connect sequence on what was read, without reading the file again.
  const WorkbookOpener opener = [&](const std::string&) -> Workbook {
    if (!book) throw WorkbookError(error);
    return *book;
  };
  MemorySettings settings;
  settings.WriteSetting(kSettingsApp, kSettingsSection, kSettingsKey, path);
  RecordedMessages messages;
  CompoundDatabase db(settings, messages, Folder().string(), opener);
  CancelledDialog dialog;
  int linked = 0, filled = 0;
  const ConnectActions actions{[&](const std::string&) { ++linked; }, [&] { ++filled; }};
  const ConnectResult result = db.StartUp(dialog, actions);
  MORVATH_FUZZ_CHECK(dialog.asked == 0, "start-up asked for a file that is there");
  MORVATH_FUZZ_CHECK((result == ConnectResult::Connected) == complete.value_or(false),
                     "the connect sequence disagrees with the worksheets the file holds");
  if (result != ConnectResult::Connected) {
    MORVATH_FUZZ_CHECK(messages.shown.size() == 1 && messages.shown[0] == kStartupConnectError,
                       "a failed start-up did not show its one message");
    MORVATH_FUZZ_CHECK(filled == 0, "a failed connect refilled the lists");
    return 0;
  }
  MORVATH_FUZZ_CHECK(linked == 1 && filled == 1, "a connect skipped a step");
  const size_t compounds = db.CmpdSheet.rows() >= kFirstCompoundRow ? db.CmpdSheet.rows() - 1 : 0;
  MORVATH_FUZZ_CHECK(db.CompoundNames().size() == compounds, "the compound list does not match the block");

  db.LoadCompoundDatabase();
  const ReloadOutcome reload = db.ReloadCompoundDatabase();
  MORVATH_FUZZ_CHECK(reload.reloaded, "the same file failed to reload");
  ChooseCompounds(db);
  return 0;
}
