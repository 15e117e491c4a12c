// The results workbook: one worksheet per capture, a fresh workbook when the old one
// is gone or cannot take the next name, and saving under a ".xls" name.
#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include "support/database_fakes.h"
#include "workbook/results/results_workbook.h"

namespace morvath {
namespace {

// Stands in for the real window and writes each call down as text, in order. Tests compare the
// whole list at once, so a missing, repeated or reordered call fails, and so does a wrong caption,
// since its text is part of the entry.
class RecordedResultsWindow : public ResultsApplication {
public:
  void ShowMinimized() override { calls.push_back("minimized"); }
  void SetVisible() override { calls.push_back("visible"); }
  void SetCaption(const std::string& caption) override { calls.push_back("caption " + caption); }
  void ArrangeCascade() override { calls.push_back("cascade"); }
  std::vector<std::string> calls;
};

// The list only matches a window that has shown one workbook since calls was last emptied. Tests
// that expect a second workbook therefore clear calls first; otherwise eight entries would be
// compared with these four.
const std::vector<std::string> kShownAsNew = {"minimized", "visible", "caption Morvath Results", "cascade"};

// Positions count from 1, so the loop includes Count() itself. Names are passed on untouched,
// which lets the tests see the leading space in " 2".
std::vector<std::string> SheetNames(const Workbook& book) {
  std::vector<std::string> names;
  for (int i = 1; i <= book.Count(); ++i) names.push_back(book.ByPosition(i).Name());
  return names;
}

TEST(ResultsWorkbook, EachCaptureGetsTheNextNumberedWorksheet) {
  RecordedResultsWindow window;
  ResultsWorkbook results;
  EXPECT_EQ(results.ResultsBook(), nullptr);
  EXPECT_FALSE(results.HasUnsavedCaptures());

  Worksheet& first = results.PrepareResultsSheet(window);
  first.SetCell(1, 1, CellValue::Text("capture 1"));
  EXPECT_EQ(window.calls, kShownAsNew);
  EXPECT_TRUE(results.HasUnsavedCaptures());

  results.PrepareResultsSheet(window);
  Worksheet& third = results.PrepareResultsSheet(window);
  // The first name is a bare "1", while later names carry a space before the number. The space
  // belongs to the name, so a lookup has to include it.
  EXPECT_EQ(SheetNames(*results.ResultsBook()), (std::vector<std::string>{"1", " 2", " 3"}));
  // Addresses are compared, not contents: the caller gets the worksheet held by the workbook, so
  // what it writes there lands in the results.
  EXPECT_EQ(&third, &results.ResultsBook()->ByPosition(3));
  EXPECT_EQ(&results.CaptureSheet(), &third);
  // The first capture is fetched again by position instead of through the reference taken before
  // two more worksheets were added.
  EXPECT_EQ(results.ResultsBook()->ByPosition(1).Cell(1, 1), CellValue::Text("capture 1"));
  EXPECT_EQ(window.calls, kShownAsNew);  // shown once, for the new workbook only
}

// Two captures come first, so carrying on with the old numbering would give " 3". Getting "1"
// shows that the count belongs to the workbook and starts over with a new one.
TEST(ResultsWorkbook, AClosedWorkbookIsFollowedByANewOneNamedOne) {
  RecordedResultsWindow window;
  ResultsWorkbook results;
  results.PrepareResultsSheet(window);
  results.PrepareResultsSheet(window);
  results.CloseResultsBook();
  EXPECT_EQ(results.ResultsBook(), nullptr);
  EXPECT_FALSE(results.HasUnsavedCaptures());
  // CaptureSheet returns a reference and has no null to give back, unlike ResultsBook, so with no
  // workbook open it throws.
  EXPECT_THROW(results.CaptureSheet(), WorkbookError);

  window.calls.clear();
  results.PrepareResultsSheet(window);
  EXPECT_EQ(SheetNames(*results.ResultsBook()), (std::vector<std::string>{"1"}));
  EXPECT_EQ(window.calls, kShownAsNew);
  // A workbook that was closed is gone for good. Only the clash in the next test is expected to
  // put one among the retired books.
  EXPECT_TRUE(results.RetiredBooks().empty());
}

TEST(ResultsWorkbook, ATakenWorksheetNameStartsANewWorkbookAndKeepsTheOld) {
  RecordedResultsWindow window;
  ResultsWorkbook results;
  results.PrepareResultsSheet(window).SetCell(1, 1, CellValue::Text("kept"));
  results.PrepareResultsSheet(window);
  // As if the user had renamed the first worksheet: the next name " 3" is taken.
  results.ResultsBook()->SetName(1, " 3");
  window.calls.clear();

  Worksheet& sheet = results.PrepareResultsSheet(window);
  EXPECT_EQ(SheetNames(*results.ResultsBook()), (std::vector<std::string>{"1"}));
  EXPECT_EQ(&sheet, &results.ResultsBook()->ByPosition(1));
  // The replacement worksheet starts blank; the text "kept" must turn up in the retired workbook
  // only, under the name its worksheet was given.
  EXPECT_EQ(sheet.Cell(1, 1), CellValue());
  EXPECT_EQ(window.calls, kShownAsNew);
  // This has to be an ASSERT, because the next line indexes element 0 and must not run on an empty
  // list.
  ASSERT_EQ(results.RetiredBooks().size(), 1u);
  EXPECT_EQ(results.RetiredBooks()[0].ByName(" 3").Cell(1, 1), CellValue::Text("kept"));
}

TEST(ResultsWorkbook, XlsIsAppendedUnlessTheNameEndsInXlsOrXlsxInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"results", "results.xls"},
      {"results.XLS", "results.XLS"},
      {"results.xls", "results.xls"},
      {"results.Xls", "results.Xls"},
      {"a.xlsx", "a.xlsx"},
      {"a.XLSX", "a.XLSX"},
      {"a.ods", "a.ods.xls"},
      {".xls", ".xls"},
      {"xls", "xls.xls"},
      {"", ".xls"},
  };
  for (auto [given, saved] : cases) EXPECT_EQ(WithXlsExtension(given), saved) << given;
}

// GoogleTest builds a new fixture for each test, so no capture, answer or message carries over. A
// test that sets no dialog.answers, or has used them up, gets Cancelled from SaveResultsAs.
class SaveResults : public ::testing::Test {
protected:
  // Each call adds a worksheet and writes to its top left cell, so two calls leave "1" and " 2"
  // with one text each.
  void Capture(const char* text) { results.PrepareResultsSheet(window).SetCell(1, 1, CellValue::Text(text)); }

  testing::TempFolder folder;
  RecordedResultsWindow window;
  ResultsWorkbook results;
  testing::ScriptedSaveDialog dialog;
  testing::RecordingMessages messages;
};

// The check for a workbook comes before the dialog, so the user is never asked for a name when
// there is nothing to save.
TEST_F(SaveResults, BeforeAnyCaptureNothingHappens) {
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::NoWorkbook);
  EXPECT_TRUE(dialog.asked.empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveResults, SavesUnderTheXlsNameAndReadsBack) {
  Capture("first");
  Capture("second");
  dialog.answers = {folder.File("results")};
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Saved);
  EXPECT_EQ(dialog.asked, (std::vector<std::string>{kSaveDialogPresetName}));
  EXPECT_EQ(results.SaveFileName(), folder.File("results.xls"));
  EXPECT_FALSE(results.HasUnsavedCaptures());
  EXPECT_TRUE(messages.shown.empty());

  const Workbook back = Workbook::Attach(folder.File("results.xls"));
  EXPECT_EQ(SheetNames(back), (std::vector<std::string>{"1", " 2"}));
  EXPECT_EQ(back.ByPosition(2).Cell(1, 1), CellValue::Text("second"));

  dialog.answers = {folder.File("results.XLS")};
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Saved);
  EXPECT_TRUE(std::filesystem::exists(folder.File("results.XLS")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("results.XLS.xls")));
}

TEST_F(SaveResults, CancellingTheFirstTimeSavesNothingAndSaysNothing) {
  Capture("first");
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Cancelled);
  EXPECT_EQ(results.SaveFileName(), kSaveDialogPresetName);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(results.HasUnsavedCaptures());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(SaveResults, CancellingAfterASaveWritesNothing) {
  Capture("first");
  dialog.answers = {folder.File("run.xls")};
  results.SaveResultsAs(dialog, messages);
  // The user changes the file meanwhile; a cancelled save must not overwrite it.
  std::filesystem::resize_file(folder.File("run.xls"), 7);
  Capture("second");

  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Cancelled);
  // After a save the dialog is offered the last saved path, where the first time it was offered
  // the preset name.
  EXPECT_EQ(dialog.asked.back(), folder.File("run.xls"));
  EXPECT_EQ(std::filesystem::file_size(folder.File("run.xls")), 7u);
  EXPECT_EQ(results.SaveFileName(), folder.File("run.xls"));
  EXPECT_TRUE(results.HasUnsavedCaptures());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveResults, ANameEndingInXlsxIsSavedAsOfficeOpenXml) {
  Capture("first");
  dialog.answers = {folder.File("run.xlsx")};
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Saved);
  std::ifstream in(folder.File("run.xlsx"), std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(Workbook::Attach(folder.File("run.xlsx")).ByName("1").Cell(1, 1), CellValue::Text("first"));
  // In any letter case.
  dialog.answers = {folder.File("RUN.XLSX")};
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Saved);
  std::ifstream upper(folder.File("RUN.XLSX"), std::ios::binary);
  upper.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), std::string("PK\x03\x04", 4));
}

TEST_F(SaveResults, AFailedSaveNamesTheFileAndKeepsTheCaptures) {
  Capture("first");
  // The parent folder does not exist, so the file cannot be created and the save fails without
  // touching permissions.
  const std::string target = (folder.Path() / "no such folder" / "results.xls").string();
  dialog.answers = {target};
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Failed);
  ASSERT_EQ(messages.shown.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this tests a prefix. The
  // reason after the last colon is left open.
  EXPECT_EQ(messages.shown[0].rfind("Could not save the results workbook as " + target + ": ", 0), 0u)
      << messages.shown[0];
  EXPECT_TRUE(results.HasUnsavedCaptures());
  EXPECT_EQ(results.ResultsBook()->ByPosition(1).Cell(1, 1), CellValue::Text("first"));

  // A file picked by the user that looks like the dialog's pattern is refused too.
  dialog.answers = {folder.File("*.xls")};
  EXPECT_EQ(results.SaveResultsAs(dialog, messages), SaveOutcome::Failed);
  EXPECT_EQ(messages.shown.size(), 2u);
  // Neither failed attempt may leave a partial or temporary file behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace morvath
