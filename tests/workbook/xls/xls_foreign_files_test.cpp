// Workbooks another program wrote (LibreOffice, from xls_fixture.fods by
// "soffice --headless --convert-to xls|xlsx|ods"): integers, decimals, texts beyond
// Latin-1, a formula with its saved result, a boolean, a date and a time, an empty
// cell, a second sheet named " 2".
#include <gtest/gtest.h>

#include "io_test_files.h"
#include "workbook/workbook.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = MORVATH_IO_FIXTURES;

void ExpectCommonCells(const Workbook& book, const std::string& what) {
  ASSERT_EQ(book.Count(), 2) << what;
  EXPECT_EQ(book.ByPosition(1).Name(), "Cmpd Data") << what;
  EXPECT_EQ(book.ByPosition(2).Name(), " 2") << what;
  const Worksheet& ws = book.ByName("Cmpd Data");
  EXPECT_EQ(ws.Cell(1, 1), CellValue::Text("Name")) << what;
  EXPECT_EQ(ws.Cell(2, 2), CellValue::Number(18)) << what;
  EXPECT_EQ(ws.Cell(2, 3), CellValue::Number(0.9982)) << what;
  EXPECT_EQ(ws.Cell(3, 1), CellValue::Text("\xC3\x84thanol \xCE\x94")) << what;
  EXPECT_EQ(ws.Cell(3, 2), CellValue::Number(-46.25)) << what;
  EXPECT_EQ(ws.Cell(3, 3), CellValue::Number(36)) << what;  // =B2*2, as saved
  EXPECT_EQ(ws.Cell(4, 1), CellValue::Number(1)) << what;   // TRUE
  EXPECT_TRUE(ws.Cell(4, 2).isEmpty()) << what;
  EXPECT_EQ(ws.Cell(4, 3), CellValue::Number(1e-300)) << what;
  EXPECT_EQ(ws.Cell(5, 3), CellValue::Number(123456789)) << what;
  const CellRegion block = ws.CurrentRegion(1, 1);
  EXPECT_EQ(block.rows, 5) << what;
  EXPECT_EQ(block.cols, 3) << what;
  EXPECT_EQ(book.ByPosition(2).Cell(1, 2), CellValue::Text("B1 only")) << what;
  EXPECT_EQ(book.ByPosition(2).UsedCells().size(), 1u) << what;
}

TEST(ForeignFiles, XlsThroughFreeXl) {
  const Workbook book = Workbook::Attach((kFixtures / "xls_fixture.xls").string());
  ExpectCommonCells(book, "xls");
  // FreeXL gives date and time cells only as text.
  EXPECT_EQ(book.ByPosition(1).Cell(5, 1), CellValue::Text("2024-03-15"));
  EXPECT_EQ(book.ByPosition(1).Cell(5, 2), CellValue::Text("12:30:00"));
}

TEST(ForeignFiles, XlsxAndOdsThroughLiborcus) {
  for (const char* name : {"xls_fixture.xlsx", "xls_fixture.ods"}) {
    const Workbook book = Workbook::Attach((kFixtures / name).string());
    ExpectCommonCells(book, name);
    EXPECT_EQ(book.ByPosition(1).Cell(5, 1), CellValue::Number(45366)) << name;  // serial day of 2024-03-15
  }
  const Workbook xlsx = Workbook::Attach((kFixtures / "xls_fixture.xlsx").string());
  EXPECT_NEAR(xlsx.ByPosition(1).Cell(5, 2).number(), 12.5 / 24, 1e-12);
}

TEST(ForeignFiles, TheContentNotTheExtensionDecides) {
  const fs::path folder = testing::ScratchFolder();
  fs::copy_file(kFixtures / "xls_fixture.xlsx", folder / "really-xlsx.xls");
  fs::copy_file(kFixtures / "xls_fixture.ods", folder / "really-ods.xlsx");
  fs::copy_file(kFixtures / "xls_fixture.xls", folder / "really-xls.ods");
  for (const char* name : {"really-xlsx.xls", "really-ods.xlsx", "really-xls.ods"})
    ExpectCommonCells(Workbook::Attach((folder / name).string()), name);
}

}  // namespace
}  // namespace morvath
