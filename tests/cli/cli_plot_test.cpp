// Graphs, azeotropes, model comparison and measured points from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/cli_runner.h"

namespace morvath::clitest {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number after the first "key": in the text (no std::regex: GCC 12 warns falsely
// inside it when sanitizing).
double JsonNumber(const std::string& json, const std::string& key) {
  const std::string start = "\"" + key + "\":";
  const size_t at = json.find(start);
  if (at == std::string::npos) return NAN;
  try {
    return std::stod(json.substr(at + start.size()));
  } catch (const std::exception&) {
    return NAN;
  }
}

TEST(CliPlot, BinaryVleDrawsAnSvgWithItsAxisTitlesAndGivesTheAzeotrope) {
  TempFolder folder;
  const std::string svg = folder.File("out.svg");
  const CliRun run = RunCli({"binary-vle", "--plot", svg, "--format", "json", "--pressure", "760", "Ethanol", "Water"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  // The leading comma shows that the member follows another one, and the "[{" that the list holds
  // at least one azeotrope.
  const size_t at = run.out.find(",\"azeotropes\":[{");
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(run.out.find("\"numbers\":"), at);  // after the existing members
  // Cut here because the search for a number stops at its first match, which must be the
  // azeotrope's own and not one from an earlier member.
  const std::string azeotropes = run.out.substr(at);
  EXPECT_NEAR(JsonNumber(azeotropes, "x1Mole"), 0.897, 0.002);
  EXPECT_NEAR(JsonNumber(azeotropes, "temperature"), 78.0, 0.1);
  // The same liquid by volume: with molar volumes of about 58.4 and 18.0 mL, a mole fraction of
  // 0.897 comes to 0.897 * 58.4 / (0.897 * 58.4 + 0.103 * 18.0), about 0.966.
  EXPECT_GT(JsonNumber(azeotropes, "x1Volume"), 0.95);
  EXPECT_NE(azeotropes.find("\"kind\":\"minimum-boiling\""), std::string::npos);

  const std::string picture = Slurp(svg);
  EXPECT_NE(picture.find("<svg"), std::string::npos);
  // The ">" and "</text>" around each string make it match a whole text element, not a part of a
  // longer one. No --plot-basis is given, so the axes are in volume fractions.
  for (const char* text : {">Liquid volume fraction, Ethanol</text>", ">Vapour volume fraction, Ethanol</text>",
                           ">Ethanol / Water, UNIFAC, 760 mm Hg</text>", ">Azeotrope</text>"})
    EXPECT_NE(picture.find(text), std::string::npos) << text;
}

TEST(CliPlot, PhaseDiagramAsPdfAndPngAtTheAskedSize) {
  TempFolder folder;
  const std::string pdf = folder.File("txy.pdf");
  EXPECT_EQ(RunCli({"binary-vle", "--plot", pdf, "--plot-kind", "txy", "--plot-basis", "mole", "--pressure", "760",
                    "Acetone", "Chloroform"})
                .exitCode,
            0);
  // rfind with position 0 can match at the very start alone, so this asks whether the file begins
  // with the PDF signature.
  EXPECT_EQ(Slurp(pdf).rfind("%PDF-", 0), 0u);

  // The ending in capitals must pick the format just as the small letters do.
  const std::string png = folder.File("txy.PNG");
  ASSERT_EQ(RunCli({"binary-vle", "--plot", png, "--plot-size", "800x500", "--plot-kind", "txy", "--pressure", "760",
                    "Ethanol", "Water"})
                .exitCode,
            0);
  const std::string bytes = Slurp(png);
  // Width and height are at bytes 16 to 23 of a PNG, after the 8-byte signature and the length and
  // type of the first chunk, so the reads below need at least 24 bytes.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // PNG stores its numbers with the high byte first. The casts keep bytes above 127 positive: 500
  // is 01 F4, and F4 taken as a signed char would be -12 and set all the higher bits.
  const auto be32 = [&bytes](size_t i) {
    return (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
           (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
  };
  EXPECT_EQ(be32(16), 800u);
  EXPECT_EQ(be32(20), 500u);
}

TEST(CliPlot, RefusalsOfThePlotAndTheMeasuredFile) {
  TempFolder folder;
  const CliRun wrongKind =
      RunCli({"binary-vle", "--plot", folder.File("graph.gif"), "--pressure", "760", "Ethanol", "Water"});
  // Exit code 2 is for a command line that is wrong in itself; 1, further down, is for a file that
  // fails once the arguments have been accepted.
  EXPECT_EQ(wrongKind.exitCode, 2);
  EXPECT_EQ(wrongKind.err,
            "--plot takes a file ending in .png, .svg or .pdf, not \"" + folder.File("graph.gif") + "\"\n");
  const CliRun badSize = RunCli(
      {"binary-vle", "--plot", folder.File("g.png"), "--plot-size", "big", "--pressure", "760", "Ethanol", "Water"});
  EXPECT_EQ(badSize.exitCode, 2);
  EXPECT_EQ(badSize.err, "Expected --plot-size WIDTHxHEIGHT, got \"big\"\n");
  EXPECT_TRUE(badSize.out.empty());
  // The ending is a valid one but the folder "none" does not exist, so the failure comes when the
  // graph is written, after the calculation.
  const CliRun noFolder =
      RunCli({"binary-vle", "--plot", folder.File("none/g.svg"), "--pressure", "760", "Ethanol", "Water"});
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_EQ(noFolder.out.rfind("Binary Morvath (UNIFAC)\n", 0), 0u);  // the results are printed all the same
  EXPECT_EQ(noFolder.err.rfind("The graph could not be saved as " + folder.File("none/g.svg"), 0), 0u) << noFolder.err;

  const CliRun noData =
      RunCli({"binary-vle", "--measured", folder.File("absent.csv"), "--pressure", "760", "Ethanol", "Water"});
  // Unlike a graph that can't be saved, an unreadable measured file stops the run before any
  // result is printed.
  EXPECT_EQ(noData.exitCode, 1);
  EXPECT_EQ(noData.err, "The file " + folder.File("absent.csv") + " cannot be read\n");
  EXPECT_TRUE(noData.out.empty());
}

TEST(CliPlot, CompareModelsAndMeasuredPointsAddLinesAfterTheExistingOnes) {
  TempFolder folder;
  const std::string points = folder.File("ipa.csv");
  // The temporary stream closes at the end of the statement, so the points are on disk before the
  // program starts.
  std::ofstream(points) << "x1,y1,T\n0.1,0.45,85.0\n0.6,0.62,80.5\n";
  const CliRun run = RunCli({"--format", "json", "binary-vle", "--compare-models", "--measured", points, "--plot",
                             folder.File("c.svg"), "--pressure", "760", "2-Propanol", "Water"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  const size_t ok = run.out.find("\"OK\"");
  // A model without parameters for the pair is reported and left out; the run still succeeds with
  // exit code 0, and the JSON marks that model as not computed.
  const size_t missing =
      run.out.find("\"NRTL not compared: Missing 2-Propanol/Water NRTL Binary Interaction Parameter\"");
  const size_t deviation = run.out.find("\"Mean absolute deviation, UNIFAC: T ");
  ASSERT_NE(ok, std::string::npos);
  EXPECT_LT(ok, missing);
  EXPECT_LT(missing, deviation);
  EXPECT_NE(run.out.find("\"comparison\":[{\"model\":\"Ideal\",\"computed\":true"), std::string::npos);
  EXPECT_NE(run.out.find("{\"model\":\"NRTL\",\"computed\":false"), std::string::npos);
  EXPECT_NE(Slurp(folder.File("c.svg")).find(">UNIFAC y1(x1)</text>"), std::string::npos);
}

// At a temperature: the models compared by their bubble pressures, the measured points'
// P, the P-x-y diagram; measured points that give neither y1 nor P are refused.
TEST(CliPlot, AtATemperatureComparisonMeasuredPointsAndPhaseDiagramAreOfThePressure) {
  TempFolder folder;
  const std::string points = folder.File("iso.csv");
  // The second row leaves y1 empty but still has a pressure, so both rows count towards the
  // pressure deviation, hence the 2 pressurePoints below.
  std::ofstream(points) << "x1,y1,P\n0.1,0.45,300\n0.5,,450\n";
  const std::string svg = folder.File("pxy.svg");
  const CliRun run = RunCli({"--format", "json", "binary-vle", "--compare-models", "--measured", points, "--plot", svg,
                             "--plot-kind", "txy", "--temperature", "70", "Ethanol", "Water"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  EXPECT_NE(run.out.find("\"kind\":\"maximum-pressure\""), std::string::npos);
  // Stops at the decimal point, which leaves the digits of the NRTL result open.
  EXPECT_NE(run.out.find("\"NRTL: Azeotrope at LMF(1) = 0."), std::string::npos);
  EXPECT_NE(run.out.find("\"Mean absolute deviation, UNIFAC: P "), std::string::npos);
  EXPECT_NE(run.out.find("\"deviation\":{\"pressurePoints\":2,\"pressure\":"), std::string::npos);
  const std::string picture = Slurp(svg);
  for (const char* text : {">Pressure (mm Hg)</text>", ">Ethanol / Water, Ideal, UNIFAC, NRTL, 70 °C</text>",
                           ">UNIFAC bubble</text>", ">Measured y1</text>"})
    EXPECT_NE(picture.find(text), std::string::npos) << text;

  const std::string byTemperature = folder.File("t.csv");
  // T is what this run holds fixed, so a file with just x1 and T has nothing to compare.
  std::ofstream(byTemperature) << "x1,T\n0.1,85\n";
  const CliRun refused = RunCli({"binary-vle", "--measured", byTemperature, "--temperature", "70", "Ethanol", "Water"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, byTemperature + ": The first row names neither \"y1\" nor \"P\"\n");
  EXPECT_TRUE(refused.out.empty());
}

// The fit's lines follow every other line; JSON "fit" holds its numbers, and the graph
// the fitted curves. A fit that cannot be made says why and exits 3.
TEST(CliPlot, FitNrtlListsTheParametersAndDrawsTheFittedCurves) {
  TempFolder folder;
  const std::string points = folder.File("ew.csv");
  std::ofstream(points) << "x1,y1,T\n0.019,0.170,95.5\n0.0966,0.4375,86.7\n0.2337,0.5445,82.7\n0.3965,0.6122,80.7\n"
                           "0.5079,0.6564,79.8\n0.6763,0.7385,78.74\n0.7472,0.7815,78.41\n0.8943,0.8943,78.15\n";
  const std::string svg = folder.File("fit.svg");
  const CliRun text = RunCli({"binary-vle", "--measured", points, "--fit-nrtl", "--sigma-t", "0.2", "--plot", svg,
                              "--pressure", "760", "Ethanol", "Water"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  const auto fitLine = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("NRTL fit to 8 points", 0) == 0; });
  ASSERT_NE(fitLine, lines.end()) << text.out;
  EXPECT_EQ(*fitLine, "NRTL fit to 8 points (16 values; sigma T 0.200 K, y1 0.0050), from the database's pair, " +
                          fitLine[0].substr(fitLine[0].rfind(", ") + 2));
  EXPECT_EQ(fitLine[-1].rfind("Mean absolute deviation, UNIFAC: T ", 0), 0u) << fitLine[-1];
  EXPECT_EQ(fitLine[1].rfind("NRTL (fitted): bAB = ", 0), 0u) << fitLine[1];
  EXPECT_EQ(fitLine[6].rfind("Herington area test: D = ", 0), 0u) << fitLine[6];
  const std::string picture = Slurp(svg);
  EXPECT_NE(picture.find(">Ethanol / Water, UNIFAC, NRTL (fitted), 760 mm Hg</text>"), std::string::npos);
  EXPECT_NE(picture.find(">NRTL (fitted) y1(x1)</text>"), std::string::npos);

  const CliRun json = RunCli({"--format", "json", "binary-vle", "--measured", points, "--fit-nrtl", "--fit-alpha",
                              "--pressure", "760", "Ethanol", "Water"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_TRUE(IsJson(json.out));
  EXPECT_NE(json.out.find("\"fit\":{\"fitted\":true,\"failure\":null,\"alphaFitted\":true,\"start\":\"database\","
                          "\"points\":8,\"residuals\":16,\"sigma\":{\"temperature\":0.1,\"y1\":0.005},"
                          "\"parameters\":{\"bAB\":"),
            std::string::npos)
      << json.out;
  for (const char* key : {"\"standardErrors\":{\"bAB\":", "\"correlation\":{\"bAB/bBA\":", "\"objective\":",
                          "\"deviations\":{\"before\":{\"temperaturePoints\":8,", "\"after\":{\"temperaturePoints\":8,",
                          "\"consistency\":{\"test\":\"Herington area test\",\"tested\":true,"})
    EXPECT_NE(json.out.find(key), std::string::npos) << key;
  EXPECT_LT(JsonNumber(json.out.substr(json.out.find("\"after\"")), "temperature"),
            JsonNumber(json.out.substr(json.out.find("\"before\"")), "temperature"));

  const std::string one = folder.File("one.csv");
  std::ofstream(one) << "x1,y1,P\n0.1,0.45,300\n";
  const CliRun refused = RunCli(
      {"--format", "json", "binary-vle", "--measured", one, "--fit-nrtl", "--temperature", "70", "Ethanol", "Water"});
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_NE(refused.out.find(
                "\"NRTL fit not made: 1 measured point for 2 parameters (bAB and bBA): at least 2 points are needed\""),
            std::string::npos)
      << refused.out;
  EXPECT_NE(refused.out.find("\"fit\":{\"fitted\":false,"), std::string::npos);
  EXPECT_NE(refused.out.find("\"parameters\":null,\"standardErrors\":null,"), std::string::npos);
  EXPECT_NE(refused.out.find("\"test\":\"van Ness point test\",\"tested\":false,"), std::string::npos);

  const CliRun usage = RunCli({"binary-vle", "--fit-nrtl", "--pressure", "760", "Ethanol", "Water"});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.err.find("--fit-nrtl requires --measured"), std::string::npos) << usage.err;
}

TEST(CliPlot, DistillDrawsItsFourGraphsWithTheirUnits) {
  TempFolder folder;
  const std::string svg = folder.File("run.svg");
  const CliRun run = RunCli(
      {"distill", "--pressure", "760", "--final", "4", "--shot", "3,0:5", "--plot", svg, "Ethanol=5", "Water=5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string picture = Slurp(svg);
  // The titles of separate graphs are looked for in one text, since all of them are drawn into the
  // same SVG.
  for (const char* text :
       {">Pot temperature, UNIFAC, 760 mm Hg</text>", ">Temperature (°C)</text>", ">Distilled volume (L)</text>",
        ">Cumulative distillate, UNIFAC, 760 mm Hg</text>", ">Shot boundary</text>"})
    EXPECT_NE(picture.find(text), std::string::npos) << text;
}

// A device behind the plot's name is refused and left alone.
TEST(CliPlot, APlotIntoADeviceIsRefused) {
  TempFolder folder;
  const std::string full = folder.File("full.svg");
  std::filesystem::create_symlink("/dev/full", full);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"binary-vle", "--plot", full, "--pressure", "760", "Ethanol", "Water"},
        std::vector<std::string>{"distill", "--plot", full, "--pressure", "760", "--final", "4", "Ethanol=5",
                                 "Water=5"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 1) << args[0];
    EXPECT_EQ(run.err, "The graph could not be saved as " + full + ": it is not a regular file\n");
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// A plot that cannot be written whole (a file size limit standing in for a full disk),
// or whose writer is killed by it, leaves the earlier picture as it was and nothing
// beside it.
TEST(CliPlot, AFailedOrKilledPlotKeepsTheEarlierPicture) {
  for (const char* picture : {"graph.svg", "graph.png", "graph.pdf"}) {
    for (const bool killed : {false, true}) {
      TempFolder folder;
      const std::string file = folder.File(picture);
      std::ofstream(file) << "earlier picture";
      const std::string command = std::string(killed ? "" : "trap '' XFSZ; ") + "ulimit -f 8; exec '" + MORVATH_CLI +
                                  "' binary-vle --plot '" + file + "' --pressure 760 Ethanol Water >/dev/null 2>'" +
                                  folder.File("err") + "'";
      const int status = std::system(command.c_str());
      EXPECT_NE(status, 0) << picture;
      EXPECT_EQ(Slurp(file), "earlier picture") << picture << (killed ? ", killed" : "");
      if (!killed) {
        EXPECT_EQ(Slurp(folder.File("err")), "The graph could not be saved as " + file + "\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << picture;
      }
    }
  }
}

TEST(CliPlot, DistillShadesWhereThePotIsTwoLiquids) {
  TempFolder folder;
  const auto legends = [&](const std::vector<std::string>& run) {
    const std::string svg = folder.File("run.svg");
    std::vector<std::string> args = {"distill", "--pressure", "760", "--plot", svg};
    args.insert(args.end(), run.begin(), run.end());
    EXPECT_EQ(RunCli(args).exitCode, 0);
    const std::string picture = Slurp(svg);
    int count = 0;
    for (size_t at = picture.find(">Two liquid phases</text>"); at != std::string::npos;
         at = picture.find(">Two liquid phases</text>", at + 1))
      ++count;
    return count;
  };
  // One legend entry on each of the four graphs, however many stretches.
  EXPECT_EQ(legends({"--final", "4", "--step", "0.01", "--shot", "1,0:3", "--shot", "0.5,0:2", "Toluene=0", "Water=5"}),
            4);
  EXPECT_EQ(legends({"--final", "4", "Ethanol=5", "Water=5"}), 0);
}

}  // namespace
}  // namespace morvath::clitest
