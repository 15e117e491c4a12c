// The bundled cmpds.xls: built from the tab-separated sources, it connects from the
// program's folder and holds every compound, usable, with its UNIFAC make-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "make-cmpds/cmpds_builder.h"
#include "support/database_fakes.h"
#include "workbook/database/compound_database.h"
#include "workbook/database/compound_notes.h"
#include "workbook/database/compound_rows.h"

namespace morvath {
namespace {

const std::string kData = MORVATH_DATA_DIR;

CmpdsSources Sources() {
  return {ReadTsv(kData + "/compounds/cmpd-data.tsv"), ReadTsv(kData + "/compounds/unifac.tsv"),
          ReadTsv(kData + "/compounds/nrtl.tsv"),      ReadTsv(kData + "/unifac/subgroups.tsv"),
          ReadTsv(kData + "/compounds/notes.tsv"),     ReadTsv(kData + "/compounds/notes-first-60.tsv")};
}

// Every source value in its place, as the program reads the three blocks.
void ExpectBlocksHoldTheSources(const CompoundDatabase& db, const CmpdsSources& src) {
  const size_t n = src.cmpdData.rows.size();
  ASSERT_EQ(db.CmpdSheet.rows(), static_cast<int>(n) + 1);
  ASSERT_EQ(db.CmpdSheet.cols(), 8);
  for (size_t i = 0; i < n; ++i) {
    const auto& fields = src.cmpdData.rows[i];
    const CompoundRowCopy copy = CopyCompoundRow(db.CmpdSheet, static_cast<int>(i) + 2);
    EXPECT_EQ(copy.record.Name, fields[0]);
    EXPECT_EQ(CompoundUsabilityMessage(copy), std::nullopt) << fields[0];
    const double values[] = {copy.record.MolWt, copy.record.Density, copy.record.AntA,   copy.record.AntB,
                             copy.record.AntC,  copy.record.AntTmin, copy.record.AntTmax};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(values[c], ParseNumberField(fields[c + 1], fields[0])) << fields[0] << c;
  }

  // UNIFAC: headings in rows 1 and 2, then one row per compound, counts in column k + 1.
  ASSERT_EQ(db.UnifacSheet.cols(), kUnifacSubgroupCount + 1);
  EXPECT_EQ(db.UnifacSheet(1, 109), CellValue::Number(108));
  EXPECT_EQ(db.UnifacSheet(2, 2), CellValue::Text("CH3"));
  std::map<std::string, std::map<int, double>> expected;
  for (const auto& f : src.unifac.rows)
    expected[f[0]][static_cast<int>(ParseNumberField(f[1], f[0]))] = ParseNumberField(f[3], f[0]);
  ASSERT_EQ(db.UnifacSheet.rows(), 2 + static_cast<int>(n));
  for (const auto& fields : src.cmpdData.rows) {
    int row = 0;
    for (int r = 3; r <= db.UnifacSheet.rows(); ++r)
      if (CellEqualsName(db.UnifacSheet(r, 1), fields[0])) row = r;
    ASSERT_NE(row, 0) << fields[0] << " has no UNIFAC row";
    for (int k = 1; k <= kUnifacSubgroupCount; ++k) {
      auto it = expected[fields[0]].find(k);
      EXPECT_EQ(db.UnifacSheet(row, k + 1),
                it == expected[fields[0]].end() ? CellValue() : CellValue::Number(it->second))
          << fields[0] << " k=" << k;
    }
  }

  // NRTL: a heading row, then the pairs in source order.
  ASSERT_EQ(db.NrtlSheet.rows(), static_cast<int>(src.nrtl.rows.size()) + 1);
  EXPECT_EQ(FindCompoundRow(db.CmpdSheet, db.NrtlSheet(1, 1).text()) != 0 &&
                FindCompoundRow(db.CmpdSheet, db.NrtlSheet(1, 2).text()) != 0,
            false);
  for (size_t i = 0; i < src.nrtl.rows.size(); ++i) {
    const auto& f = src.nrtl.rows[i];
    const int r = static_cast<int>(i) + 2;
    EXPECT_EQ(db.NrtlSheet(r, 1), CellValue::Text(f[0]));
    EXPECT_EQ(db.NrtlSheet(r, 2), CellValue::Text(f[1]));
    for (int c = 2; c < 5; ++c) EXPECT_EQ(db.NrtlSheet(r, c + 1), CellValue::Number(ParseNumberField(f[c], f[0])));
  }

  // Notes: a heading row, then a row for each compound with something to say, each
  // name in "Cmpd Data".
  ASSERT_EQ(db.NotesSheet.cols(), 2);
  EXPECT_EQ(db.NotesSheet(1, 2), CellValue::Text("Note"));
  const auto notes = NotesByName(db.NotesSheet);
  EXPECT_EQ(notes.size(), static_cast<size_t>(db.NotesSheet.rows() - 1));
  EXPECT_GT(notes.size(), src.notes.rows.size() / 2);
  for (const auto& [name, note] : notes) EXPECT_NE(FindCompoundRow(db.CmpdSheet, name), 0) << name;
  const std::pair<const char*, const char*> expectedNotes[] = {
      {"1-Octanol", "Antoine range starts at 95.65 \u00B0C"},
      {"1,2,4,5-Tetramethylbenzene", "solid below 79.2 \u00B0C; Antoine range starts at 81.65 \u00B0C"},
      {"1,1-Dimethoxyethane", "CRC name: Dimethylacetal; normal boiling point 0.49 K outside the Antoine range"},
      {"n-Nonane", "Antoine range starts at 46.42 \u00B0C"},  // the n- naming is left out
      {"Nicotine",
       "CRC name: L-Nicotine; Antoine range starts at 60.85 \u00B0C; UNIFAC: no interaction parameter between its "
       "own main groups (C)3N/Pyridine"},
  };
  for (const auto& [name, note] : expectedNotes) {
    const auto it = notes.find(name);
    ASSERT_NE(it, notes.end()) << name;
    EXPECT_EQ(it->second, note);
  }
  EXPECT_EQ(notes.count("n-Butane"), 0u);  // nothing left to say
  // The first 60 compounds by the same rules: 27 Antoine ranges that start above 20 °C,
  // phenol solid at 20 °C; none for the others.
  int firstWithNotes = 0;
  for (int i = 0; i < 60; ++i) firstWithNotes += static_cast<int>(notes.count(src.cmpdData.rows[i][0]));
  EXPECT_EQ(firstWithNotes, 27);
  EXPECT_EQ(notes.at("Phenol"), "solid below 40.9 \u00B0C; Antoine range starts at 79.85 \u00B0C");
  EXPECT_EQ(notes.at("1-Propanol").rfind("Antoine range starts at ", 0), 0u);
  EXPECT_EQ(notes.count("Water"), 0u);
}

TEST(BundledCmpds, TheBuiltWorkbookHoldsTheSourcesInTheDatabaseLayout) {
  const CmpdsSources src = Sources();
  const Workbook book = BuildCompoundWorkbook(src);
  testing::MemorySettings settings;
  testing::RecordingMessages messages;
  // The opener returns the workbook just built whatever the path, so neither "program" nor the
  // file in it has to exist.
  CompoundDatabase db(settings, messages, "program", [&](const std::string&) { return book; });
  db.SetDatabasePath("program/cmpds.xls");
  ASSERT_EQ(db.ConnectDatabase(ConnectOrigin::Menu, {}), ConnectResult::Connected);
  ExpectBlocksHoldTheSources(db, src);
}

TEST(BundledCmpds, TheFileBesideTheProgramsConnectsAtStartUp) {
  const std::string file = MORVATH_CMPDS_XLS;
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  testing::MemorySettings settings;
  testing::RecordingMessages messages;
  testing::ScriptedOpenDialog dialog;
  // No opener is passed, so the real file is read. With nothing remembered in the settings,
  // StartUp looks for the default file in this folder.
  CompoundDatabase db(settings, messages, std::filesystem::path(file).parent_path().string());
  ASSERT_EQ(db.StartUp(dialog, {}), ConnectResult::Connected);
  // The file was found without asking the user, and no compound in it was reported as impossible.
  EXPECT_TRUE(dialog.asked.empty());
  EXPECT_TRUE(messages.shown.empty());
  ExpectBlocksHoldTheSources(db, Sources());
}

TEST(BundledCmpds, SourcesThatDisagreeAreRefused) {
  // Each case spoils one value in a fresh copy. Without the reload an earlier fault would still be
  // there, and the next throw would prove nothing.
  CmpdsSources src = Sources();
  src.unifac.rows.push_back({"Unobtainium", "1", "CH3", "1"});
  EXPECT_THROW(BuildCompoundWorkbook(src), std::runtime_error);
  src = Sources();
  // A known compound, but subgroup 109 is one past the last.
  src.unifac.rows.push_back({src.cmpdData.rows[0][0], "109", "?", "1"});
  EXPECT_THROW(BuildCompoundWorkbook(src), std::runtime_error);
  src = Sources();
  // Field 2 is the density, which has to parse as a number.
  src.cmpdData.rows[0][2] = "dense";
  EXPECT_THROW(BuildCompoundWorkbook(src), std::runtime_error);
  src = Sources();
  // A note, like a UNIFAC line, must belong to a compound in the compound table.
  src.notes.rows[0][0] = "Unobtainium";
  EXPECT_THROW(BuildCompoundWorkbook(src), std::runtime_error);
}

}  // namespace
}  // namespace morvath
