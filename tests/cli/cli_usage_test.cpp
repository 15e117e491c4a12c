// The command line as a whole: version, the compound list, usage errors, unknown
// names, the database and the model options.
#include <gtest/gtest.h>

#include <fstream>

#include "cli_runner.h"
#include "test_database.h"

namespace morvath::clitest {
namespace {

TEST(CliGlobal, VersionNamesTheProgramAndItsVersion) {
  const CliRun run = RunCli({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  // The expected version comes from the build's macro, so a new version needs no change here.
  EXPECT_EQ(run.out, std::string("morvath-cli ") + MORVATH_VERSION + "\n");
}

TEST(CliCompounds, ListsTheBundledNamesInSheetOrder) {
  const CliRun run = RunCli({"compounds"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> names = Lines(run.out);
  // Only the first three names are pinned, so compounds may be added further down the sheet.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Water");
  EXPECT_EQ(names[1], "Methanol");
  EXPECT_EQ(names[2], "Ethanol");

  const CliRun json = RunCli({"--format", "json", "compounds"});
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_TRUE(IsJson(json.out));
  // In JSON the list holds the compounds' data as well as their names, with Water's record first.
  EXPECT_EQ(json.out.rfind("[{\"Name\":\"Water\",\"MolWt\":18.015,", 0), 0u);
}

TEST(CliCompounds, ReadsTheDatabaseGivenWithDb) {
  TempFolder folder;
  const std::string db = folder.File("small.xls");
  WriteTestDatabase(db);
  const CliRun run = RunCli({"--db", db, "compounds"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Mystery and Hollow are listed too, although some calculations refuse them: listing does not
  // check whether a compound can be used.
  EXPECT_EQ(run.out, "Water\nEthanol\nMystery\nHollow\n");
}

TEST(CliUsage, BadCommandLinesExitTwo) {
  // An empty line, an unknown command, model and format, a missing condition, and one or three
  // compounds where two are needed.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"no-such-command"},
      {"--model", "Wilson", "compounds"},
      {"--format", "xml", "compounds"},
      {"binary-vle", "Water", "Ethanol"},
      {"binary-vle", "--pressure", "760", "Water"},
      {"binary-vle", "--pressure", "760", "Water", "Ethanol", "Methanol"},
  };
  for (const auto& args : cases) {
    const CliRun run = RunCli(args);
    // The first case has no arguments, so args[0] must not be read for it.
    EXPECT_EQ(run.exitCode, 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(run.err.empty());
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(CliUsage, AnUnknownSubcommandIsNamedWithTheClosestOne) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"vapour-pressure", "--temperature", "25", "Water=1"},
       "Unknown subcommand \"vapour-pressure\"; the closest is vapor-pressure\n"},
      {{"--model", "NRTL", "distil", "--pressure", "760"}, "Unknown subcommand \"distil\"; the closest is distill\n"},
  };
  for (const auto& [args, message] : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, message + "Run with --help for more information.\n");
  }
  EXPECT_EQ(RunCli({}).err, "A subcommand is required\nRun with --help for more information.\n");
}

TEST(CliUsage, UnknownCompoundExitsTwoWithTheClosestNames) {
  const CliRun run = RunCli({"binary-vle", "--pressure", "760", "Ethanol", "Watr"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("Unknown compound \"Watr\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Closest names in the database:\n  Water\n"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

// A name in another letter case is the one name it equals, as in the pickers.
TEST(CliUsage, ANameInAnotherLetterCaseIsTheOneItEquals) {
  const struct {
    std::vector<std::string> args;
    const char* shown;
  } cases[] = {
      {{"binary-vle", "--pressure", "760", "ETHANOL", "water"}, "Cmpd 2: Water"},
      {{"boiling-point", "--pressure", "760", "ethanol=1", "Water=1"}, "\nEthanol "},
      {{"saturation", "--pressure", "760", "--temperature", "60", "acetone", "Water=1"}, "\nAcetone "},
      {{"distill", "--pressure", "760", "--final", "4", "ethanol=5", "water=5"}, "Cmpd  1=  Ethanol"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
  }
}

TEST(CliDatabase, UnreadableDatabaseIsRefused) {
  TempFolder folder;
  const std::string notBook = folder.File("notes.xls");
  std::ofstream(notBook) << "not a workbook\n";
  // A file that is absent and one that exists but is no workbook must give the same first line;
  // the rest of the message is left open.
  for (const std::string& db : {folder.File("missing.xls"), notBook}) {
    const CliRun run = RunCli({"--db", db, "compounds"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("Error Loading Excel 97 Compound Database File\n", 0), 0u) << run.err;
  }
}

TEST(CliDatabase, TheMainWindowsRefusalsExitOne) {
  TempFolder folder;
  const std::string db = folder.File("small.xls");
  WriteTestDatabase(db);
  struct Case {
    std::string model, name, message;
  };
  // Mystery fails under UNIFAC for want of its subgroups. Hollow is run under Ideal, which shows
  // that the missing density is refused even where no activity model is needed.
  const Case cases[] = {
      {"UNIFAC", "Mystery", "UNIFAC definition for Mystery not found\n"},
      {"Ideal", "Hollow", "Missing Molecular Data on Hollow\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli({"--db", db, "--model", c.model, "binary-vle", "--pressure", "760", "Water", c.name});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace morvath::clitest
