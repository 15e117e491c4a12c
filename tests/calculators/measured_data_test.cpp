#include "calculators/measured_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "support/temp_folder.h"
#include "workbook/workbook.h"

namespace morvath {
namespace {

TEST(MeasuredData, TextFilesByTheirSeparatorWithColumnsInAnyOrder) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"comma", "x1,y1,T\n0.1,0.44,86.7\n0.5,0.66,79.8\n"},
      {"tab, CR LF, other columns", "Source\tT\tx1\ty1\r\nlit\t86.7\t0.1\t0.44\r\nlit\t79.8\t0.5\t0.66\r\n"},
      {"semicolon, comment, blank line, quotes", "# Perry\n\"X1\";\"Y1\";\"t\"\n0.1;0.44;86.7\n\n0.5;0.66;79.8\n"},
      {"a spreadsheet's byte order mark", "\xEF\xBB\xBFx1,y1,T\r\n0.1,0.44,86.7\r\n0.5,0.66,79.8\r\n"},
      {"a byte order mark before a comment", "\xEF\xBB\xBF# Perry\nx1\ty1\tT\n0.1\t0.44\t86.7\n0.5\t0.66\t79.8\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MeasuredData data = ParseMeasuredText(c.text);
    ASSERT_EQ(data.points.size(), 2u);
    EXPECT_EQ(data.points[0].x1, 0.1);
    EXPECT_EQ(data.points[0].y1, 0.44);
    EXPECT_EQ(data.points[1].temperature, 79.8);
  }
}

// A comment line may name the condition of the points; one that differs from the
// table's is said.
TEST(MeasuredData, AConditionNamedInACommentThatDiffersFromTheTablesIsSaid) {
  const struct {
    const char* comment;
    BinVLEConstant constant;
    const char* warning;  // "" for none
  } cases[] = {
      {"# P = 760\n", BinVLEConstant::Pressure, ""},
      {"#p=760 mm Hg\n", BinVLEConstant::Pressure, ""},
      {"# P = 500\n", BinVLEConstant::Pressure, "Measured data at P = 500 mm Hg, the table at P = 760 mm Hg"},
      {"# T = 70\n", BinVLEConstant::Pressure, "Measured data at T = 70 C, the table at P = 760 mm Hg"},
      {"# P = 760\n", BinVLEConstant::Temperature, "Measured data at P = 760 mm Hg, the table at T = 70 C"},
      {"# T = 70\n", BinVLEConstant::Temperature, ""},
      {"# T = 25.5\n", BinVLEConstant::Temperature, "Measured data at T = 25.5 C, the table at T = 70 C"},
      {"# from the literature\n", BinVLEConstant::Pressure, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    const MeasuredData data = ParseMeasuredText(std::string(c.comment) + "x1,y1,T,P\n0.1,0.44,86.7,300\n", c.constant);
    ASSERT_EQ(data.points.size(), 1u);
    EXPECT_EQ(MeasuredConditionWarning(data, c.constant, 760, 70).value_or(""), c.warning);
  }
}

// An empty field becomes NaN, since 0 is a valid mole fraction and a possible temperature and
// could not be told from a gap. A point needs x1 and at least one of the two other quantities.
TEST(MeasuredData, AMissingQuantityIsLeftEmptyNotZero) {
  const MeasuredData txOnly = ParseMeasuredText("x1,T\n0.2,83.0\n");
  EXPECT_TRUE(std::isnan(txOnly.points[0].y1));
  const MeasuredData gaps = ParseMeasuredText("x1,y1,T\n0.2,,83.0\n0.3,0.58,\n");
  EXPECT_TRUE(std::isnan(gaps.points[0].y1));
  EXPECT_TRUE(std::isnan(gaps.points[1].temperature));
}

// Rows are counted from 1 with the heading included, so "abc" in the second line of data is
// reported in row 3. A number too large for a double, 1e999, is refused as text that is not a
// number.
TEST(MeasuredData, FaultsNameTheirRowAndColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"y1,T\n0.4,80\n", "The first row names no column \"x1\""},
      {"x1,P\n0.4,760\n", "The first row names neither \"y1\" nor \"T\""},
      {"x1,y1,T\n0.1,0.4,80\n0.2,abc,81\n", "Row 3, column y1: \"abc\" is not a number"},
      {"x1,y1,T\n1.2,0.4,80\n", "Row 2, column x1: a mole fraction lies between 0 and 1"},
      {"x1,y1,T\n0.2,0.4,-300\n", "Row 2, column T: below absolute zero"},
      {"x1,y1,T\n0.2,,\n", "Row 2: neither y1 nor T is given"},
      {"x1,y1,T\n,0.3,80\n", "Row 2, column x1: no value"},
      {"x1,y1,T\n", "No measured points below the heading row"},
      {"x1,y1,T\n0.1,0.2,1e999\n", "Row 2, column T: \"1e999\" is not a number"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseMeasuredText(text);
      // Reached only when no exception was thrown; the text identifies the case.
      ADD_FAILURE() << text;
    } catch (const MeasuredDataError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // For a table at a temperature P stands where T stood.
  const std::pair<const char*, const char*> atTemperature[] = {
      {"x1,T\n0.4,80\n", "The first row names neither \"y1\" nor \"P\""},
      {"x1,y1,P\n0.2,0.4,0\n", "Row 2, column P: a pressure is above zero"},
      {"x1,y1,P,T\n0.2,,,80\n", "Row 2: neither y1 nor P is given"},
  };
  for (const auto& [text, message] : atTemperature) {
    try {
      ParseMeasuredText(text, BinVLEConstant::Temperature);
      ADD_FAILURE() << text;
    } catch (const MeasuredDataError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // With both columns present and the temperature held constant, P is kept and the 80 under T is
  // dropped, leaving NaN.
  const MeasuredData both = ParseMeasuredText("x1,T,P\n0.2,80,300\n", BinVLEConstant::Temperature);
  EXPECT_EQ(both.points[0].pressure, 300);
  EXPECT_TRUE(std::isnan(both.points[0].temperature));
}

TEST(MeasuredData, AWorkbookGivesItsFirstWorksheetWithAnX1Column) {
  testing::TempFolder folder;
  Workbook book = Workbook::Create();
  book.ByPosition(1).SetCell(1, 1, CellValue::Text("Notes"));
  Worksheet& data = book.AddAfter(1);
  data.SetCell(1, 1, CellValue::Text("T"));
  data.SetCell(1, 2, CellValue::Text("x1"));
  data.SetCell(1, 3, CellValue::Text("y1"));
  data.SetCell(2, 1, CellValue::Number(86.7));
  data.SetCell(2, 2, CellValue::Number(0.0966));
  // A number stored as text in a cell must still be read as 0.4375.
  data.SetCell(2, 3, CellValue::Text("0.4375"));
  const std::string path = folder.File("measured.xls");
  book.SaveAs(path);
  const MeasuredData read = ReadMeasuredFile(path);
  ASSERT_EQ(read.points.size(), 1u);
  EXPECT_EQ(read.points[0].x1, 0.0966);
  EXPECT_EQ(read.points[0].y1, 0.4375);
  EXPECT_EQ(read.points[0].temperature, 86.7);

  // The same workbook is extended and saved over the first file. The message must then give the
  // worksheet and path before the row and column.
  data.SetCell(3, 2, CellValue::Text("n/a"));
  data.SetCell(3, 3, CellValue::Number(0.5));
  book.SaveAs(path);
  try {
    ReadMeasuredFile(path);
    ADD_FAILURE();
  } catch (const MeasuredDataError& e) {
    EXPECT_EQ(std::string(e.what()), "Worksheet \"Sheet2\" of " + path + ": Row 3, column x1: \"n/a\" is not a number");
  }
}

TEST(MeasuredData, AFileThatCannotBeReadSaysSo) {
  testing::TempFolder folder;
  EXPECT_THROW(ReadMeasuredFile(folder.File("absent.csv")), MeasuredDataError);
  EXPECT_THROW(ReadMeasuredFile(folder.File("absent.xlsx")), MeasuredDataError);
  const std::string text = folder.File("points.tsv");
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before it is read.
  std::ofstream(text) << "x1\tT\n0.5\t80\n";
  EXPECT_EQ(ReadMeasuredFile(text).points.size(), 1u);
}

// What is not a regular file, or too large, is refused before anything is read; a FIFO
// is not waited on.
TEST(MeasuredData, OnlyARegularFileOfBoundedSizeIsRead) {
  testing::TempFolder folder;
  const std::string fifo = folder.File("points.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = folder.File("big.csv");
  std::ofstream(big) << "x1,T\n0.5,80\n";
  std::filesystem::resize_file(big, kMaxMeasuredBytes + 1);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "The file " + fifo + " cannot be read: it is not a regular file"},
      {"/dev/zero", "The file /dev/zero cannot be read: it is not a regular file"},
      {folder.Path().string(), "The file " + folder.Path().string() + " cannot be read: it is not a regular file"},
      {big, "The file " + big + " is larger than 32 MB, the most measured data read"},
  };
  for (const auto& [path, message] : cases) {
    try {
      ReadMeasuredFile(path);
      ADD_FAILURE() << path;
    } catch (const MeasuredDataError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

// As many rows as the bound are read; one more is refused, saying the bound. Columns the
// heading does not name cost nothing, but a row with only them is still a fault.
TEST(MeasuredData, RowsAreBoundedAndUnnamedColumnsIgnored) {
  std::string text = "note,x1,T,,more\n";
  for (int r = 0; r < kMaxMeasuredRows; ++r) text += "a,0.5,80,,b\n";
  EXPECT_EQ(ParseMeasuredText(text).points.size(), static_cast<size_t>(kMaxMeasuredRows));
  try {
    ParseMeasuredText(text + "a,0.5,80\n");
    ADD_FAILURE();
  } catch (const MeasuredDataError& e) {
    EXPECT_STREQ(e.what(), "More than 200000 rows below the heading row: measured data holds at most 200000");
  }
  try {
    ParseMeasuredText("note,x1,T\nc,0.5,80\nc,,\n");
    ADD_FAILURE();
  } catch (const MeasuredDataError& e) {
    EXPECT_STREQ(e.what(), "Row 3, column x1: no value");
  }
}

}  // namespace
}  // namespace morvath
