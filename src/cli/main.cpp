// morvath-cli: the six calculations of Morvath without windows, for scripts.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "calculators/binvle_calculator.h"
#include "cli/cli_commands.h"
#include "cli/cli_error.h"
#include "cli/cli_version.h"
#include "cli/closest_names.h"
#include "cli/printable_text.h"
#include "engine/cmpd_record.h"

using namespace morvath::cli;
using morvath::kMaxCmpds;

namespace {

struct Arguments {
  GlobalOptions global;
  std::string model = morvath::ActivityModelName(morvath::ActivityModel::Unifac);
  std::string format = "text";
  std::string pressure;
  std::string temperature;
  std::string search;
  std::vector<std::string> compounds;   // NAME=LITRES, or the two names of binary-vle
  std::vector<std::string> saturation;  // SOLUTE SOLVENT=LITRES...
  DistillArgs distill;
  BinaryVleArgs binary;
  TernaryMapArgs ternary;
};

// Called for binary-vle and distill, each with its own PlotRequest.
void AddPlotOptions(CLI::App* command, PlotRequest& plot) {
  command->add_option("--plot", plot.path, "Draw the graph into this .png, .svg or .pdf file");
  command->add_option("--plot-size", plot.size, "Picture size in pixels (PNG; SVG and PDF keep its proportions)")
      ->type_name("WIDTHxHEIGHT")
      ->capture_default_str();
  command->add_option("--plot-dpi", plot.dpi, "Resolution of the PNG, dots per inch")
      ->check(CLI::Range(24, 2400))
      ->capture_default_str();
}

// Prints the report, then deals with the capture and the plot, and returns the exit code. A failed
// capture or plot outranks an incomplete report. The result is taken by value because its complete
// flag is changed here.
int Emit(CliContext& ctx, CommandResult result) {
  const bool truncated = result.capture && result.capture->status == morvath::CaptureReport::Status::Truncated;
  // Done before printing, so that the JSON member "complete" already reflects a truncated capture.
  result.report.complete = result.report.complete && !truncated;
  if (ctx.Options().format == OutputFormat::Json)
    WriteJson(std::cout, result.report);
  else
    WriteText(std::cout, result.report);
  // Flushed before anything goes to stderr, so the report precedes the messages when both streams
  // share a terminal.
  std::cout.flush();
  if (result.capture) {
    // Failed leaves before SaveCapture, so nothing is saved. Truncated prints its message and goes
    // on to save what was captured.
    switch (result.capture->status) {
      case morvath::CaptureReport::Status::Failed:
        std::cerr << PrintableLines(result.capture->text) << '\n';
        return kExitRefused;
      case morvath::CaptureReport::Status::Truncated: std::cerr << PrintableLines(result.capture->text) << '\n'; break;
      case morvath::CaptureReport::Status::Written: break;
    }
  }
  // The report is already out at this point; an exception thrown while saving changes only the
  // messages and the exit code, through the handlers in main.
  ctx.SaveCapture();
  // Looked at after the save, so a graph that failed does not cost the user the captured workbook.
  if (result.plotError) {
    std::cerr << *result.plotError << '\n';
    return kExitRefused;
  }
  return result.report.complete ? 0 : kExitIncomplete;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Vapour-liquid equilibrium of liquid mixtures: the calculations of Morvath.", "morvath-cli"};
  Arguments a;
  app.set_version_flag("--version", std::string("morvath-cli ") + MORVATH_VERSION);
  app.add_option("--db", a.global.db, "Compound database workbook (default: cmpds.xls beside the program)");
  app.add_option("--model", a.model, "Activity model")
      ->check(CLI::IsMember({"Ideal", "UNIFAC", "NRTL"}))
      ->capture_default_str();
  app.add_flag("--precise", a.global.precise, "Polish every bubble point to a relative 1e-12 after the 0.5 % scheme");
  CLI::Option* capture = app.add_option("--capture", a.global.capture,
                                        "Capture into this .xls or .xlsx workbook (created, or a worksheet added)");
  app.add_option("--format", a.format, "Output format")->check(CLI::IsMember({"text", "json"}))->capture_default_str();
  app.require_subcommand(1);
  app.fallthrough();

  CLI::App* compounds = app.add_subcommand("compounds", "The compound names of the database, in sheet order");
  compounds->add_option("--search", a.search, "Only the names holding TEXT anywhere, letter case ignored")
      ->type_name("TEXT");

  CLI::App* vaporPressure =
      app.add_subcommand("vapor-pressure", "Total vapour pressure over a liquid, and the vapour's composition");
  vaporPressure->add_option("--temperature", a.temperature, "Temperature, C")->required();
  vaporPressure->add_option("compounds", a.compounds, "NAME=LITRES ...")->required();

  CLI::App* boilingPoint =
      app.add_subcommand("boiling-point", "Bubble temperature of a liquid, and the first vapour's composition");
  boilingPoint->add_option("--pressure", a.pressure, "Pressure, mm Hg")->required();
  boilingPoint->add_option("compounds", a.compounds, "NAME=LITRES ...")->required();

  CLI::App* dewPoint =
      app.add_subcommand("dew-point", "Dew temperature of a vapour, and the first droplet's composition");
  dewPoint->add_option("--pressure", a.pressure, "Pressure, mm Hg")->required();
  dewPoint->add_option("compounds", a.compounds, "NAME=LITRES ... (the vapour as condensed litres)")->required();

  CLI::App* saturation =
      app.add_subcommand("saturation", "How much of the solute the solvent takes up before the solution boils");
  saturation->add_option("--pressure", a.pressure, "Pressure, mm Hg")->required();
  saturation->add_option("--temperature", a.temperature, "Temperature, C")->required();
  saturation->add_option("compounds", a.saturation, "SOLUTE SOLVENT=LITRES ...")->required()->expected(2, kMaxCmpds);

  CLI::App* binaryVle =
      app.add_subcommand("binary-vle",
                         "201 bubble points across the composition of two compounds, at a pressure or a temperature");
  // The one quantity the points share.
  CLI::Option_group* binaryConstant = binaryVle->add_option_group("constant", "Exactly one of");
  binaryConstant->add_option("--pressure", a.pressure, "Pressure, mm Hg (bubble temperatures)");
  CLI::Option* binaryTemperature =
      binaryConstant->add_option("--temperature", a.temperature, "Temperature, C (bubble pressures)");
  binaryConstant->require_option(1);
  binaryVle->add_option("names", a.compounds, "NAME1 NAME2")->required()->expected(2);
  AddPlotOptions(binaryVle, a.binary.plot);
  binaryVle
      ->add_option("--plot-kind", a.binary.plotKind,
                   "y-x diagram or phase diagram (T-x-y at a pressure, P-x-y at a temperature)")
      ->check(CLI::IsMember({"yx", "txy"}))
      ->capture_default_str();
  binaryVle->add_option("--plot-basis", a.binary.plotBasis, "Compositions of the graph as fractions by")
      ->check(CLI::IsMember({"mole", "volume"}))
      ->capture_default_str();
  binaryVle->add_flag("--compare-models", a.binary.compareModels,
                      "Also Ideal, UNIFAC and NRTL, where parameters exist");
  binaryVle->add_option("--measured", a.binary.measured,
                        "Measured points (CSV/TSV, or a .xls/.xlsx/.ods worksheet) with columns x1, y1, T");
  CLI::Option* fitNrtl =
      binaryVle->add_flag("--fit-nrtl", a.binary.fitNrtl, "Fit NRTL's bAB and bBA (cal/mol) to the measured points");
  fitNrtl->needs(binaryVle->get_option("--measured"));
  binaryVle->add_flag("--fit-alpha", a.binary.fitAlpha, "Fit alpha too")->needs(fitNrtl);
  binaryVle->add_option("--sigma-t", a.binary.sigmaT, "Uncertainty of a measured T, K")
      ->check(CLI::PositiveNumber)
      ->capture_default_str()
      ->needs(fitNrtl);
  binaryVle->add_option("--sigma-p", a.binary.sigmaP, "Uncertainty of a measured P, per cent")
      ->check(CLI::PositiveNumber)
      ->capture_default_str()
      ->needs(fitNrtl);
  binaryVle->add_option("--sigma-y", a.binary.sigmaY, "Uncertainty of a measured y1")
      ->check(CLI::PositiveNumber)
      ->capture_default_str()
      ->needs(fitNrtl);

  CLI::App* azeotropes =
      app.add_subcommand("azeotropes",
                         "Every azeotrope of 2 to 6 compounds and of each subset at a pressure, and its kind");
  azeotropes->add_option("--pressure", a.pressure, "Pressure, mm Hg")->required();
  azeotropes->add_option("names", a.compounds, "NAME NAME ...")->required()->expected(2, kMaxCmpds);

  CLI::App* ternaryMap =
      app.add_subcommand("ternary-map",
                         "Residue curve map of three compounds at a pressure: azeotropes, boundaries, two liquids");
  ternaryMap->add_option("--pressure", a.ternary.pressure, "Pressure, mm Hg")->required();
  ternaryMap->add_option("names", a.ternary.names, "NAME1 NAME2 NAME3")->required()->expected(3);
  ternaryMap->add_option("--curves", a.ternary.curves, "Residue curves at least")
      ->check(CLI::Range(1, 400))
      ->capture_default_str();
  AddPlotOptions(ternaryMap, a.ternary.plot);
  ternaryMap->add_option("--plot-basis", a.ternary.plotBasis, "Compositions of the graph as fractions by")
      ->check(CLI::IsMember({"mole", "volume"}))
      ->capture_default_str();
  ternaryMap->add_flag("--isotherms", a.ternary.isotherms, "Also the isotherms of the bubble temperature");

  CLI::App* distill = app.add_subcommand("distill", "Simple batch distillation in up to five shots");
  distill->add_option("--pressure", a.distill.pressure, "Pressure, mm Hg")->required();
  distill->add_option("--step", a.distill.step, "Integration step volume, litres")->capture_default_str();
  distill->add_option("--capture-step", a.distill.captureStep, "Data capture step volume, litres")
      ->capture_default_str();
  distill->add_option("--final", a.distill.final, "Final pot volume of the initial shot, litres")->required();
  distill
      ->add_option("--shot", a.distill.shots,
                   "A further shot: the litres added of each compound, then the final pot volume (up to 4 times)")
      ->type_name("ADDED1,...,ADDEDN:FINAL")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  distill->add_option("compounds", a.distill.compounds, "NAME=LITRES ... (the initial charge)")->required();
  AddPlotOptions(distill, a.distill.plot);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // A word where the subcommand goes that names none: the nearest one is suggested.
    const std::vector<std::string> rest = app.remaining();
    const auto word = std::find_if(rest.begin(), rest.end(), [](const std::string& r) { return r.rfind('-', 0) != 0; });
    if (app.get_subcommands().empty() && word != rest.end()) {
      std::vector<std::string> names;
      for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; }))
        names.push_back(command->get_name());
      std::cerr << "Unknown subcommand \"" << Printable(*word) << "\"; the closest is "
                << ClosestNames(*word, names, 1).front() << "\nRun with --help for more information.\n";
      return kExitUsage;
    }
    app.exit(e);
    return kExitUsage;
  }

  // A folder's name would become the name of a hidden file in it ("/" -> "/.xls").
  const std::filesystem::path captureName(a.global.capture);
  if (capture->count() > 0 &&
      (captureName.filename().empty() || captureName.filename() == "." || captureName.filename() == "..")) {
    std::cerr << "--capture takes the file name of a workbook, not \"" << Printable(a.global.capture) << "\"\n";
    return kExitUsage;
  }

  // The options' checks admit only these texts.
  a.global.model = morvath::ActivityModelNamed(a.model).value_or(morvath::ActivityModel::Unifac);
  a.global.format = a.format == "json" ? OutputFormat::Json : OutputFormat::Text;
  CliContext ctx(a.global);
  try {
    if (compounds->parsed()) {
      const CompoundListing listing = ListCompounds(ctx, a.search);
      if (a.global.format == OutputFormat::Json) {
        std::cout << listing.rows.Dump() << '\n';
      } else {
        for (const std::string& name : listing.names) std::cout << Printable(name) << '\n';
      }
      return 0;
    }
    if (vaporPressure->parsed()) return Emit(ctx, RunVaporPressure(ctx, a.temperature, a.compounds));
    if (boilingPoint->parsed()) return Emit(ctx, RunBoilingPoint(ctx, a.pressure, a.compounds));
    if (dewPoint->parsed()) return Emit(ctx, RunDewPoint(ctx, a.pressure, a.compounds));
    if (saturation->parsed()) {
      const std::vector<std::string> solvents(a.saturation.begin() + 1, a.saturation.end());
      return Emit(ctx, RunSaturation(ctx, a.pressure, a.temperature, a.saturation.front(), solvents));
    }
    if (binaryVle->parsed()) {
      const bool isothermal = binaryTemperature->count() > 0;
      a.binary.constant = isothermal ? morvath::BinVLEConstant::Temperature : morvath::BinVLEConstant::Pressure;
      a.binary.pressure = a.pressure;
      a.binary.temperature = a.temperature;
      a.binary.name1 = a.compounds[0];
      a.binary.name2 = a.compounds[1];
      return Emit(ctx, RunBinaryVle(ctx, a.binary));
    }
    if (distill->parsed()) return Emit(ctx, RunDistill(ctx, a.distill));
    if (azeotropes->parsed()) return Emit(ctx, RunAzeotropes(ctx, a.pressure, a.compounds));
    if (ternaryMap->parsed()) return Emit(ctx, RunTernaryMap(ctx, a.ternary));
  } catch (const CliError& e) {
    std::cerr << PrintableLines(e.what()) << '\n';
    return e.ExitCode();
  } catch (const std::exception& e) {
    std::cerr << "morvath-cli: " << PrintableLines(e.what()) << '\n';
    return kExitRefused;
  }
  return kExitUsage;
}
