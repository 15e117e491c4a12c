// azeotropes end to end on the bundled database.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cli/cli_runner.h"

namespace morvath::clitest {
namespace {

TEST(CliAzeotropes, ListsThePureCompoundsTheAzeotropesAndTheTable) {
  const CliRun run = RunCli({"azeotropes", "--pressure", "760", "Water", "Benzene"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 11u) << run.out;
  EXPECT_EQ(lines[0], "Azeotropes (UNIFAC)");
  EXPECT_EQ(lines[1], "System Pressure = 760. mm Hg");
  EXPECT_EQ(lines[2], "Water boils at 100.08 C: stable node");
  EXPECT_EQ(lines[3], "Benzene boils at 80.01 C: stable node");
  EXPECT_EQ(lines[4], "Azeotrope at 69.15 C of Water 0.2963, Benzene 0.7037 (mol): unstable node, heterogeneous");
  EXPECT_EQ(lines[5], "OK");
  EXPECT_EQ(lines[7], "Compounds      Temp    Kind           Liquid         LMF(1)  LMF(2)  LVF(1)  LVF(2)");
  EXPECT_EQ(lines[10], "Water/Benzene  69.15   unstable node  heterogeneous  0.2963  0.7037  0.0786  0.9214");
}

TEST(CliAzeotropes, JsonGivesEachAzeotropeAndTheTopologicalRule) {
  const CliRun run = RunCli(
      {"--model", "NRTL", "--format", "json", "azeotropes", "--pressure", "760", "Acetone", "Chloroform", "Methanol"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  EXPECT_NE(run.out.find("\"pureCompounds\":[{\"compound\":\"Acetone\",\"temperature\":56.08"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("{\"compounds\":[\"Acetone\",\"Chloroform\",\"Methanol\"],\"xMole\":[0.346"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"temperature\":57.2"), std::string::npos);
  EXPECT_NE(run.out.find("\"kind\":\"saddle\",\"liquid\":\"homogeneous\"}],\"zharovSerafimov\":2}"), std::string::npos);
}

TEST(CliAzeotropes, IdealLiquidsHaveNone) {
  const CliRun run = RunCli({"--model", "Ideal", "azeotropes", "--pressure", "760", "Ethanol", "Water", "Benzene"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[5], "No azeotropes");
  EXPECT_EQ(lines[6], "Zharov-Serafimov rule: 2 (N3 - S3) + N2 - S2 + N1 = 2");
  EXPECT_EQ(lines[7], "OK");
}

struct Refused {
  std::vector<std::string> args;
  int exitCode;
  const char* message;
};

TEST(CliAzeotropes, RefusesWithTheReason) {
  const Refused cases[] = {
      {{"azeotropes", "--pressure", "760", "Ethanol"}, 2, "names: At least 2 required but received 1"},
      {{"azeotropes", "--pressure", "760", "Ethanol", "Ethanol"},
       1,
       "Ethanol is given twice: a compound with itself has y = x everywhere"},
      {{"azeotropes", "--pressure", "abc", "Ethanol", "Water"}, 1, "Enter a valid Pressure"},
      {{"--capture", "x.xls", "azeotropes", "--pressure", "760", "Ethanol", "Water"},
       2,
       "azeotropes writes no capture: leave out --capture"},
  };
  for (const Refused& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace morvath::clitest

namespace morvath::clitest {
namespace {

TEST(CliTernaryMap, ListsTheMapAndDrawsIt) {
  TempFolder folder;
  const std::string svg = folder.File("map.svg");
  const CliRun run = RunCli({"ternary-map", "--pressure", "760", "--plot", svg, "Ethanol", "Water", "Benzene"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Ternary Map (UNIFAC)");
  EXPECT_EQ(lines[8],
            "Azeotrope at 63.97 C of Ethanol 0.2707, Water 0.1939, Benzene 0.5355 (mol): unstable node, "
            "heterogeneous");
  EXPECT_EQ(lines[10].rfind("Residue curves: 45, distillation boundaries: 3, tie lines: ", 0), 0u) << lines[10];
  std::ifstream in(svg);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Distillation boundaries"), std::string::npos);
}

TEST(CliTernaryMap, JsonGivesTheCurvesBoundariesAndTieLines) {
  const CliRun run = RunCli({"--format", "json", "ternary-map", "--pressure", "760", "--curves", "3", "--isotherms",
                             "Ethanol", "Water", "Benzene"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  for (const char* key : {"\"pureCompounds\":[", "\"azeotropes\":[", "\"zharovSerafimov\":2,", "\"residueCurves\":[[[",
                          "\"boundaries\":[[[", "\"tieLines\":[{\"liquid1\":[", "\"isotherms\":[{\"temperature\":65,"})
    EXPECT_NE(run.out.find(key), std::string::npos) << key;
}

TEST(CliTernaryMap, CapturesIntoAWorkbook) {
  TempFolder folder;
  const std::string book = folder.File("map.xls");
  const CliRun run =
      RunCli({"--capture", book, "ternary-map", "--pressure", "760", "--curves", "3", "Ethanol", "Water", "Benzene"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::ifstream(book).good());
}

TEST(CliTernaryMap, TakesExactlyThreeCompounds) {
  const CliRun run = RunCli({"ternary-map", "--pressure", "760", "Ethanol", "Water"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("names: At least 3 required but received 2"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace morvath::clitest
