// The connect sequence, start-up and reload: what each failure leaves behind, which
// message the user sees, and what happens to the current and remembered paths.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/database_fakes.h"
#include "workbook/database/compound_database.h"
#include "workbook/database/compound_notes.h"

namespace morvath {
namespace {

using testing::MakeBook;
using testing::MakeDatabase;
using testing::Rows;

// The names differ, so the list of compounds tells which file a table came from.
const Rows kOldCompounds = {{"Old", 18.0, 1.0, 8.0, 1700.0, 231.0, 0.0, 100.0}};
const Rows kNewCompounds = {{"New", 46.0, 0.8, 8.2, 1648.0, 230.0, 3.0, 96.0}};

// Workbook files by path, opened the way the real attach does: a missing entry fails.
class ConnectSequence : public ::testing::Test {
protected:
  // Each connect and reload of db goes through Open, so a test changes what a path holds by
  // changing files.
  ConnectSequence()
      : db(settings, messages, folder.Path().string(), [this](const std::string& path) { return Open(path); }) {}

  Workbook Open(const std::string& path) {
    // Counted before the lookup, so failed attempts count too, and a total of 0 means that no open
    // was tried.
    ++opens;
    auto it = files.find(path);
    if (it == files.end()) throw WorkbookError("Cannot open " + path);
    return it->second;
  }

  // A real file as well, for the existence test at start-up.
  std::string AddFile(const std::string& name, Workbook book) {
    const std::string path = folder.File(name);
    // The content is of no interest here: start-up only asks whether the file exists, and the
    // workbook comes from the map.
    std::ofstream(path) << "x";
    files[path] = std::move(book);
    return path;
  }

  // Connected to old.xls from the menu, with the log and messages cleared.
  std::string ConnectOld() {
    const std::string oldPath = AddFile("old.xls", MakeDatabase(kOldCompounds, "old"));
    dialog.answers = {oldPath};
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method returns a
    // path.
    EXPECT_EQ(db.ConnectFromMenu(dialog, window.Actions()), ConnectResult::Connected);
    window.log.clear();
    messages.shown.clear();
    // The successful connect has just written the path. From 0, a test can see that a later
    // failure wrote nothing.
    settings.writes = 0;
    return oldPath;
  }

  testing::TempFolder folder;
  testing::MemorySettings settings;
  testing::RecordingMessages messages;
  testing::ScriptedOpenDialog dialog;
  testing::RecordedWindow window;
  std::map<std::string, Workbook> files;
  int opens = 0;
  // Declared last, so it is built after the settings, messages, folder and files that it uses and
  // destroyed before them.
  CompoundDatabase db;
};

TEST_F(ConnectSequence, ASuccessfulConnectRunsTheSixStepsInOrder) {
  const std::string path = ConnectOld();
  EXPECT_EQ(settings.Remembered(), path);
  EXPECT_EQ(db.DatabasePath(), path);
  EXPECT_EQ(db.CompoundNames(), (std::vector<std::string>{"Old"}));
  // Cell (1, 2) holds the tag given to MakeDatabase, which shows which file the block was read
  // from.
  EXPECT_EQ(db.UnifacSheet(1, 2), CellValue::Text("old"));
  EXPECT_EQ(db.NrtlSheet(1, 2), CellValue::Text("old"));

  const std::string newPath = AddFile("new.xls", MakeDatabase(kNewCompounds, "new"));
  // Connects without the dialog this time, to see the log of a single connect that replaces an
  // earlier database.
  db.SetDatabasePath(newPath);
  EXPECT_EQ(db.ConnectDatabase(ConnectOrigin::Menu, window.Actions()), ConnectResult::Connected);
  // The link comes before the fill, and each happens once.
  EXPECT_EQ(window.log, (std::vector<std::string>{"link " + newPath, "fill"}));
  EXPECT_EQ(settings.Remembered(), newPath);
  EXPECT_TRUE(messages.shown.empty());
}

// One way for a connect to fail and how far it gets before that.
struct FailureCase {
  const char* what;
  std::optional<Workbook> file;  // nothing: no file there
  bool linked;                   // step 3 reached
  // The blocks are replaced one by one, not together. With no UNIFAC sheet the new "Cmpd Data" is
  // already in place beside the old UNIFAC and NRTL, which counts as 1.
  int tablesReplaced;            // of Cmpd Data, UNIFAC, NRTL in that order
};

TEST_F(ConnectSequence, AFailureStopsAtItsStepAndResetsThePath) {
  // A missing file or missing "Cmpd Data" fails before the main window is told to link. The other
  // two cases fail after it, so their log has the link but no fill.
  const FailureCase cases[] = {
      {"missing file", std::nullopt, false, 0},
      {"no Cmpd Data", MakeBook({{"Compounds", {{"Name"}, {"New"}}}}), false, 0},
      {"no UNIFAC", MakeBook({{"Cmpd Data", {{"Name"}, {"New"}}}, {"NRTL", {{"NRTL", "new"}}}}), true, 1},
      {"no NRTL", MakeBook({{"Cmpd Data", {{"Name"}, {"New"}}}, {"UNIFAC", {{"UNIFAC", "new"}}}}), true, 2},
  };
  // The origin changes only the message; everything else expected below is the same for both.
  for (const ConnectOrigin origin : {ConnectOrigin::Startup, ConnectOrigin::Menu}) {
    for (const FailureCase& c : cases) {
      SCOPED_TRACE(c.what);
      // Connects to the old database anew for each case, since the case before may have left a
      // mixture of old and new tables.
      const std::string oldPath = ConnectOld();
      const std::string newPath = folder.File("new.xls");
      // The path is shared by all cases, so the workbook of the case before has to go, above all
      // for the missing file.
      files.erase(newPath);
      if (c.file) files[newPath] = *c.file;
      db.SetDatabasePath(newPath);

      EXPECT_EQ(db.ConnectDatabase(origin, window.Actions()), ConnectResult::Failed);
      EXPECT_EQ(messages.shown, (std::vector<std::string>{origin == ConnectOrigin::Startup ? kStartupConnectError
                                                                                           : kMenuConnectError}));
      // The new path is remembered only by a connect that succeeds, so the reset finds the old
      // one.
      EXPECT_EQ(db.DatabasePath(), oldPath);
      EXPECT_EQ(settings.Remembered(), oldPath);
      EXPECT_EQ(settings.writes, 0);
      EXPECT_EQ(window.log, c.linked ? std::vector<std::string>{"link " + newPath} : std::vector<std::string>{});
      EXPECT_EQ(db.CompoundNames(),
                c.tablesReplaced >= 1 ? std::vector<std::string>{"New"} : std::vector<std::string>{"Old"});
      EXPECT_EQ(db.UnifacSheet(1, 2), CellValue::Text(c.tablesReplaced >= 2 ? "new" : "old"));
      // NRTL is the last of the three to be read, so none of these failures replaces it.
      EXPECT_EQ(db.NrtlSheet(1, 2), CellValue::Text("old"));
    }
  }
}

TEST_F(ConnectSequence, AFailureWithNothingRememberedResetsToTheDefaultPath) {
  db.SetDatabasePath(folder.File("missing.xls"));
  EXPECT_EQ(db.ConnectDatabase(ConnectOrigin::Menu, window.Actions()), ConnectResult::Failed);
  // The reset falls back on cmpds.xls in the program's folder, whether or not such a file exists;
  // here it does not.
  EXPECT_EQ(db.DatabasePath(), folder.File("cmpds.xls"));
  EXPECT_FALSE(settings.Remembered());
  EXPECT_TRUE(db.CmpdSheet.empty());
}

TEST_F(ConnectSequence, RealFilesThatAreMissingOrNotWorkbooksFailToConnect) {
  // Built without an opener, so it attaches to real files and the files map plays no part.
  CompoundDatabase real(settings, messages, folder.Path().string());
  const std::string garbage = folder.File("garbage.xls");
  std::ofstream(garbage) << "this is no workbook\n";
  for (const std::string& path : {folder.File("absent.xls"), garbage}) {
    real.SetDatabasePath(path);
    EXPECT_EQ(real.ConnectDatabase(ConnectOrigin::Menu, window.Actions()), ConnectResult::Failed) << path;
  }
  // One message for each of the two paths. Neither file got as far as the link.
  EXPECT_EQ(messages.shown, (std::vector<std::string>(2, kMenuConnectError)));
  EXPECT_TRUE(window.log.empty());
  EXPECT_EQ(real.DatabasePath(), folder.File("cmpds.xls"));
}

TEST_F(ConnectSequence, StartUpConnectsTheRememberedPath) {
  const std::string path = AddFile("mine.xls", MakeDatabase(kNewCompounds, "new"));
  settings.Remember(path);
  EXPECT_EQ(db.StartUp(dialog, window.Actions()), ConnectResult::Connected);
  // The remembered file exists, so the user is not asked.
  EXPECT_TRUE(dialog.asked.empty());
  EXPECT_EQ(db.CompoundNames(), (std::vector<std::string>{"New"}));
}

TEST_F(ConnectSequence, StartUpUsesTheDefaultPathInTheProgramFolder) {
  // The name matters: with nothing remembered, this is the one file that start-up looks for.
  AddFile("cmpds.xls", MakeDatabase(kOldCompounds, "old"));
  EXPECT_EQ(db.StartUp(dialog, window.Actions()), ConnectResult::Connected);
  EXPECT_EQ(settings.Remembered(), folder.File("cmpds.xls"));
}

TEST_F(ConnectSequence, StartUpFailureShowsTheStartUpMessage) {
  // The file exists, so start-up goes on to connect without the dialog. The workbook has no UNIFAC
  // sheet, and that makes it fail.
  const std::string path = AddFile("mine.xls", MakeBook({{"Cmpd Data", {{"Name"}}}}));
  settings.Remember(path);
  EXPECT_EQ(db.StartUp(dialog, window.Actions()), ConnectResult::Failed);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kStartupConnectError}));
  // The reset leads back to the same path, because the file that failed is also the remembered
  // one.
  EXPECT_EQ(db.DatabasePath(), path);
}

TEST_F(ConnectSequence, StartUpWithoutAFileOpensTheDialogAndCancellingChangesNothing) {
  // Nothing remembered and no cmpds.xls, then a remembered file that was deleted.
  for (const std::string& remembered : {std::string(), folder.File("deleted.xls")}) {
    // The round with nothing remembered has to come first, as the setting stays for the rest of
    // the test.
    if (!remembered.empty()) settings.Remember(remembered);
    const std::string expected = remembered.empty() ? folder.File("cmpds.xls") : remembered;
    dialog.asked.clear();
    // No answers are queued, so the scripted dialog cancels.
    EXPECT_EQ(db.StartUp(dialog, window.Actions()), ConnectResult::Cancelled);
    // The dialog is preset with the path that start-up looked for in vain.
    EXPECT_EQ(dialog.asked, (std::vector<std::string>{expected}));
    EXPECT_EQ(db.DatabasePath(), expected);
    EXPECT_EQ(opens, 0);
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(window.log.empty());
  EXPECT_EQ(settings.writes, 0);
}

TEST_F(ConnectSequence, StartUpWithoutAFileConnectsWhatTheDialogPicksWithTheMenuMessage) {
  const std::string good = AddFile("good.xls", MakeDatabase(kNewCompounds, "new"));
  // The dialog's answer is not checked for existence beforehand; the connect itself fails. The
  // user picked this file, hence the menu's message although the program is starting.
  dialog.answers = {folder.File("nowhere.xls")};
  EXPECT_EQ(db.StartUp(dialog, window.Actions()), ConnectResult::Failed);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kMenuConnectError}));

  // The failure left nothing remembered and there is no default file, so start-up asks again and
  // takes this answer.
  dialog.answers = {good};
  EXPECT_EQ(db.StartUp(dialog, window.Actions()), ConnectResult::Connected);
  EXPECT_EQ(settings.Remembered(), good);
}

TEST_F(ConnectSequence, ADatabaseWithoutCompoundRowsConnectsAndSaysSo) {
  // In the last case row 2 has a text in column 3, but with A1 empty the sheet still gives no
  // compounds.
  const std::pair<const char*, Rows> cases[] = {
      {"heading only", {{"Name", "MolWt"}}},
      {"single cell", {{"Name"}}},
      {"empty A1", {{""}, {"", "", "far"}}},
  };
  for (const auto& [what, rows] : cases) {
    SCOPED_TRACE(what);
    messages.shown.clear();
    window.log.clear();
    // The other two sheets are present, so the lack of compounds is the only thing out of order.
    const std::string path =
        AddFile(std::string(what) + ".xls", MakeBook({{"Cmpd Data", rows}, {"UNIFAC", {{"U"}}}, {"NRTL", {{"N"}}}}));
    db.SetDatabasePath(path);
    EXPECT_EQ(db.ConnectDatabase(ConnectOrigin::Menu, window.Actions()), ConnectResult::Connected);
    // An empty database is a success with a message: the window is filled, with no names, and the
    // path is remembered.
    EXPECT_EQ(window.log, (std::vector<std::string>{"link " + path, "fill"}));
    EXPECT_TRUE(db.CompoundNames().empty());
    EXPECT_EQ(messages.shown, (std::vector<std::string>{NoCompoundsMessage(path)}));
    EXPECT_EQ(settings.Remembered(), path);
  }
}

TEST_F(ConnectSequence, ImpossibleCompoundDataIsNamedAtConnectAndReload) {
  const Rows rows = {{"Fine", 18.0, 1.0, 8.0, 1700.0, 231.0, 0.0, 100.0},
                     {"Heavy", -46.0, 0.8, 8.2, 1648.0, 230.0, 3.0, 96.0}};
  const std::string path = AddFile("impossible.xls", MakeDatabase(rows, "i"));
  db.SetDatabasePath(path);
  // The weight of -46 is reported, but the connect still succeeds.
  EXPECT_EQ(db.ConnectDatabase(ConnectOrigin::Menu, window.Actions()), ConnectResult::Connected);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Impossible Molecular Data on Heavy (column B)"}));
  EXPECT_EQ(db.CompoundNames(), (std::vector<std::string>{"Fine", "Heavy"}));  // the others stay usable

  // Another workbook under the same path, as if the user had edited the file. The range from 96 to
  // 3 is now the impossible part.
  files[path] = MakeDatabase({rows[0], {"Backwards", 46.0, 0.8, 8.2, 1648.0, 230.0, 96.0, 3.0}}, "i");
  const ReloadOutcome reloaded = db.ReloadCompoundDatabase();
  EXPECT_TRUE(reloaded.reloaded);
  // A reload hands its message back in the outcome, while a connect shows it through the message
  // sink.
  EXPECT_EQ(reloaded.message, "Impossible Molecular Data on Backwards (columns G and H)");
}

TEST_F(ConnectSequence, AFailedReloadKeepsEveryTable) {
  const std::string oldPath = ConnectOld();
  // NRTL is missing. A connect would have replaced the first two tables before failing; a reload
  // must replace none.
  files[oldPath] = MakeBook({{"Cmpd Data", {{"Name"}, {"Edited"}}}, {"UNIFAC", {{"UNIFAC", "edited"}}}});
  const ReloadOutcome failed = db.ReloadCompoundDatabase();
  EXPECT_FALSE(failed.reloaded);
  ASSERT_TRUE(failed.message);
  // The message names the file, so the user can tell which one could not be read.
  EXPECT_NE(failed.message->find(oldPath), std::string::npos) << *failed.message;
  EXPECT_EQ(db.CompoundNames(), (std::vector<std::string>{"Old"}));
  EXPECT_EQ(db.UnifacSheet(1, 2), CellValue::Text("old"));

  // Now the file is gone altogether, with the same result for the tables.
  files.erase(oldPath);
  EXPECT_FALSE(db.ReloadCompoundDatabase().reloaded);
  EXPECT_EQ(db.CompoundNames(), (std::vector<std::string>{"Old"}));

  files[oldPath] = MakeDatabase(kNewCompounds, "edited");
  const ReloadOutcome done = db.ReloadCompoundDatabase();
  EXPECT_TRUE(done.reloaded);
  EXPECT_EQ(done.message, std::nullopt);
  EXPECT_EQ(db.CompoundNames(), (std::vector<std::string>{"New"}));
  EXPECT_EQ(db.NrtlSheet(1, 2), CellValue::Text("edited"));
  // Covers all three reloads: even the failed ones left it to the caller to show their message.
  EXPECT_TRUE(messages.shown.empty());
}

// "Notes" is optional: without it everything is as before, and whatever it holds it
// never fails a connect or a reload, nor adds a message; unusable rows are passed over.
TEST_F(ConnectSequence, TheNotesWorksheetIsReadWhenThereAndNeverInTheWay) {
  // This database has no "Notes" sheet, which reads as a table without rows.
  ConnectOld();
  EXPECT_EQ(db.NotesSheet.rows(), 0);
  EXPECT_TRUE(NotesByName(db.NotesSheet).empty());

  Rows cmpd = {{"Name", "MolWt", "Density", "AntA", "AntB", "AntC", "AntTmin", "AntTmax"}, kNewCompounds[0]};
  const std::pair<const char*, Rows> notesCases[] = {
      {"messy rows",
       {{"Name", "Note"},
        {"New", "solid below 41 \u00B0C"},
        {"", "a note without a name"},
        {"Ghost", "a name that is no compound"},
        {"Silent", ""},
        {3.5, 7},
        {"New", "the lower row wins"}}},
      {"a single cell", {{"Notes"}}},
      {"empty A1", {{""}, {"", "New"}}},
  };
  using NoteMap = std::map<std::string, std::string>;
  // Rows lacking a name or a note are dropped, and the lower of the two "New" rows wins. "Ghost"
  // stays, as names are not checked against the compounds. The numbers 3.5 and 7 are read as text.
  // The other two sheets give no notes.
  const NoteMap expected[] = {{{"New", "the lower row wins"}, {"Ghost", "a name that is no compound"}, {"3.5", "7"}},
                              {},
                              {}};
  for (size_t i = 0; i < std::size(notesCases); ++i) {
    SCOPED_TRACE(notesCases[i].first);
    const std::string path =
        AddFile("notes" + std::to_string(i) + ".xls",
                MakeBook(
                    {{"Cmpd Data", cmpd}, {"UNIFAC", {{"U"}}}, {"NRTL", {{"N"}}}, {"Notes", notesCases[i].second}}));
    // The same db connects to each file in turn, so the empty results of the last two also show
    // that the notes of the first do not linger.
    db.SetDatabasePath(path);
    ASSERT_EQ(db.ConnectDatabase(ConnectOrigin::Menu, window.Actions()), ConnectResult::Connected);
    const auto notes = NotesByName(db.NotesSheet);
    EXPECT_EQ(NoteMap(notes.begin(), notes.end()), expected[i]);
    // Unlike impossible compound data, odd notes are passed over in silence.
    EXPECT_TRUE(messages.shown.empty());
  }

  // Edited to drop the worksheet: the reload drops the notes with it.
  files[db.DatabasePath()] = MakeDatabase(kNewCompounds, "edited");
  ASSERT_TRUE(db.ReloadCompoundDatabase().reloaded);
  // A missing optional sheet clears the table instead of keeping the notes read before.
  EXPECT_EQ(db.NotesSheet.rows(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(FileExists, OnlyAFileCounts) {
  testing::TempFolder folder;
  const std::string file = folder.File("a.xls");
  std::ofstream(file) << "x";
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder.File("b.xls")));
  // A folder exists too, but it cannot be opened as a database, so it must not count.
  EXPECT_FALSE(FileExists(folder.Path().string()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_EQ(DefaultDatabasePath("/opt/morvath"), "/opt/morvath/cmpds.xls");
}

}  // namespace
}  // namespace morvath
