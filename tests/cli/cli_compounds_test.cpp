// The compounds command's search and rows, and compounds beyond the first 60 used as a
// user would use them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "cli_runner.h"
#include "test_database.h"

namespace morvath::clitest {
namespace {

TEST(CliCompounds, TheBundledDatabaseListsEveryCompound) {
  const CliRun run = RunCli({"compounds"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> names = Lines(run.out);
  ASSERT_EQ(names.size(), 896u);
  EXPECT_EQ(names[59], "Thiophene");  // the last of the first 60
  EXPECT_EQ(names[60], "(Chloromethyl)benzene");
}

TEST(CliCompounds, SearchFindsTheTextAnywhereIgnoringLetterCase) {
  const struct {
    std::string search;
    std::vector<std::string> first;  // the first names found, in sheet order
    size_t count;
  } cases[] = {
      {"octan", {"n-Octane", "Isooctane", "1-Bromooctane", "1-Chlorooctane", "1-Octanethiol", "1-Octanol"}, 24},
      {"OCTANOL", {"1-Octanol", "2-Methyl-2-octanol", "3,7-Dimethyl-3-octanol"}, 3},
      {"1,4-d", {"1,4-Dioxane", "1,4-Dibromobutane", "1,4-Diisopropylbenzene"}, 6},
      {"no such compound", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    const CliRun run = RunCli({"compounds", "--search", c.search});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> names = Lines(run.out);
    EXPECT_EQ(names.size(), c.count);
    ASSERT_GE(names.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + c.first.size()), c.first);
  }
}

TEST(CliCompounds, JsonGivesEachRowAndItsNote) {
  const CliRun run = RunCli({"--format", "json", "compounds", "--search", "1,2,4,5-tetramethyl"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  EXPECT_EQ(run.out,
            "[{\"Name\":\"1,2,4,5-Tetramethylbenzene\",\"MolWt\":134.222,\"Density\":0.838,\"AntA\":7.058387,"
            "\"AntB\":1660.56,\"AntC\":200.64,\"AntTmin\":81.65,\"AntTmax\":227.05,"
            "\"Note\":\"solid below 79.2 \u00B0C; Antoine range starts at 81.65 \u00B0C\"}]\n");

  const CliRun water = RunCli({"--format", "json", "compounds", "--search", "Water"});
  EXPECT_EQ(water.out.find("\"Name\":\"Water\""), 2u);
  EXPECT_NE(water.out.find("\"Note\":null"), std::string::npos);  // the first 60 have none

  // A database without a "Notes" worksheet: every note is null.
  TempFolder folder;
  const std::string db = folder.File("small.xls");
  WriteTestDatabase(db);
  const CliRun small = RunCli({"--db", db, "--format", "json", "compounds", "--search", "L"});
  ASSERT_EQ(small.exitCode, 0) << small.err;
  EXPECT_EQ(small.out,
            "[{\"Name\":\"Ethanol\",\"MolWt\":46.069,\"Density\":0.7893,\"AntA\":8.211847,\"AntB\":1648.22,"
            "\"AntC\":230.918,\"AntTmin\":3.35,\"AntTmax\":96.39,\"Note\":null},"
            "{\"Name\":\"Hollow\",\"MolWt\":46.069,\"Density\":0,\"AntA\":8.211847,\"AntB\":1648.22,"
            "\"AntC\":230.918,\"AntTmin\":3.35,\"AntTmax\":96.39,\"Note\":null}]\n");
}

// The boiling point at 760 mm Hg of a pure compound against its normal boiling point
// (literature value the compound was checked against). The solver stops within 0.5 %
// of the pressure, a few tenths of a kelvin.
TEST(CliNewCompounds, BoilingPointsAtOneAtmosphereMeetTheNormalBoilingPoints) {
  const struct {
    const char* name;
    double normalBoilingPoint;  // C
  } cases[] = {{"n-Nonane", 150.8}, {"1-Octanol", 194.7}, {"Triethylamine", 88.8}, {"Bromobenzene", 155.9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* model : {"Ideal", "UNIFAC", "NRTL"}) {
      const CliRun run = RunCli({"--model", model, "boiling-point", "--pressure", "760", std::string(c.name) + "=1"});
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const std::vector<std::string> lines = Lines(run.out);
      ASSERT_GE(lines.size(), 3u);
      ASSERT_EQ(lines[2].rfind("Boiling Point ", 0), 0u) << lines[2];
      const double t = std::strtod(lines[2].c_str() + 14, nullptr);
      EXPECT_NEAR(t, c.normalBoilingPoint, 0.5) << model;
      // The grid's row: name, litres, two fractions, then the pure vapour pressure.
      std::istringstream row(lines.back());
      std::string name, litres, volFrac, molFrac;
      double pressure = 0;
      row >> name >> litres >> volFrac >> molFrac >> pressure;
      EXPECT_EQ(name, c.name);
      EXPECT_LT(std::abs(pressure / 760 - 1), 0.005) << model << ": " << pressure << " mm Hg";
    }
  }
}

}  // namespace
}  // namespace morvath::clitest
