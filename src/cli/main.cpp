// morvath-cli: the five calculations of Morvath without windows, for scripts.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli_commands.h"
#include "cli_error.h"
#include "cli_version.h"

using namespace morvath::cli;

namespace {

struct Arguments {
  GlobalOptions global;
  std::string pressure;
  std::string temperature;
  std::vector<std::string> compounds;  // NAME=LITRES, or names for binary-vle
  std::string solute;
  std::string step = "1";
  std::string captureStep = "5";
  std::string final;
  std::vector<std::string> shots;
};

int Emit(CliContext& ctx, const CommandResult& result) {
  if (ctx.Options().format == "json")
    WriteJson(std::cout, result.report);
  else
    WriteText(std::cout, result.report);
  std::cout.flush();
  if (result.captureError) {
    std::cerr << *result.captureError << '\n';
    return kExitRefused;
  }
  ctx.SaveCapture();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Vapour-liquid equilibrium of liquid mixtures: the calculations of Morvath.", "morvath-cli"};
  Arguments a;
  app.set_version_flag("--version", std::string("morvath-cli ") + MORVATH_VERSION);
  app.add_option("--db", a.global.db, "Compound database workbook (default: cmpds.xls beside the program)");
  app.add_option("--model", a.global.model, "Activity model")
      ->check(CLI::IsMember({"Ideal", "UNIFAC", "NRTL"}))
      ->capture_default_str();
  app.add_option("--capture", a.global.capture, "Capture into this .xls workbook (created, or a worksheet added)");
  app.add_option("--format", a.global.format, "Output format")
      ->check(CLI::IsMember({"text", "json"}))
      ->capture_default_str();
  app.require_subcommand(1);
  app.fallthrough();

  CLI::App* compounds = app.add_subcommand("compounds", "The compound names of the database, in sheet order");

  CLI::App* binaryVle = app.add_subcommand("binary-vle", "201 bubble points across the composition of two compounds");
  binaryVle->add_option("--pressure", a.pressure, "Pressure, mm Hg")->required();
  binaryVle->add_option("names", a.compounds, "NAME1 NAME2")->required()->expected(2);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }

  CliContext ctx(a.global);
  try {
    if (compounds->parsed()) {
      const std::vector<std::string> names = ListCompounds(ctx);
      if (a.global.format == "json") {
        std::cout << JsonValue::Strings(names).Dump() << '\n';
      } else {
        for (const std::string& name : names) std::cout << name << '\n';
      }
      return 0;
    }
    if (binaryVle->parsed()) return Emit(ctx, RunBinaryVle(ctx, a.pressure, a.compounds[0], a.compounds[1]));
  } catch (const CliError& e) {
    std::cerr << e.what() << '\n';
    return e.ExitCode();
  } catch (const std::exception& e) {
    std::cerr << "morvath-cli: " << e.what() << '\n';
    return kExitRefused;
  }
  return kExitUsage;
}
