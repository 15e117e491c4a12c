#pragma once
// The commands of morvath-cli, one function each.
#include <string>
#include <vector>

#include "calculators/binvle_calculator.h"
#include "cli/cli_context.h"
#include "cli/cli_plot.h"

namespace morvath::cli {

// The compounds whose names hold search anywhere, letter case ignored (A-Z as a-z),
// in sheet order; every compound when search is empty.
struct CompoundListing {
  std::vector<std::string> names;
  // One object each: the Cmpd Data row by column (a number, a text, or null when
  // empty) and "Note", the compound's note or null.
  JsonValue rows;
};
CompoundListing ListCompounds(CliContext& ctx, const std::string& search);

struct BinaryVleArgs {
  BinVLEConstant constant = BinVLEConstant::Pressure;  // the quantity the 201 points share
  std::string pressure;                                // mm Hg
  std::string temperature;                             // C
  std::string name1, name2;
  bool compareModels = false;        // Ideal, UNIFAC and NRTL on the same pair and pressure
  std::string measured;              // a file of measured x1, y1, T points; empty: none
  bool fitNrtl = false;              // NRTL's bAB and bBA fitted to the measured points
  bool fitAlpha = false;             // alpha fitted too
  double sigmaT = 0.1;               // K
  double sigmaP = 0.1;               // per cent of the measured pressure
  double sigmaY = 0.005;             // mole fraction
  PlotRequest plot;                  // no path: no graph
  std::string plotKind = "yx";       // "yx" or "txy"
  std::string plotBasis = "volume";  // "mole" or "volume"
};
CommandResult RunBinaryVle(CliContext& ctx, const BinaryVleArgs& args);

// NAME=LITRES arguments, in the order given.
CommandResult RunVaporPressure(CliContext& ctx, const std::string& temperature,
                               const std::vector<std::string>& compounds);
CommandResult RunBoilingPoint(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& compounds);
// NAME=LITRES: the vapour, as the litres of liquid it condenses to.
CommandResult RunDewPoint(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& compounds);
// The solute has no volume; the solvents are NAME=LITRES.
CommandResult RunSaturation(CliContext& ctx, const std::string& pressure, const std::string& temperature,
                            const std::string& solute, const std::vector<std::string>& solvents);

// Every azeotrope of the 2-6 named compounds at the pressure (mm Hg), and the pure
// compounds, with their kinds in the residue curve field.
CommandResult RunAzeotropes(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& names);

struct TernaryMapArgs {
  std::string pressure;            // mm Hg
  std::vector<std::string> names;  // exactly three
  int curves = 40;                 // residue curves at least
  PlotRequest plot;                // no path: no graph
  std::string plotBasis = "mole";  // "mole" or "volume"
  bool isotherms = false;          // also the isotherms of the bubble temperature
};
// The residue curve map of three compounds at the pressure.
CommandResult RunTernaryMap(CliContext& ctx, const TernaryMapArgs& args);

struct DistillArgs {
  std::string pressure;
  std::string step = "1";
  std::string captureStep = "5";
  std::string final;
  std::vector<std::string> shots;      // ADDED1,...,ADDEDN:FINAL, shots 1 .. 4
  std::vector<std::string> compounds;  // NAME=LITRES, the initial charge
  PlotRequest plot;                    // no path: no graphs
};
// The initial shot, then each --shot in turn.
CommandResult RunDistill(CliContext& ctx, const DistillArgs& args);

}  // namespace morvath::cli
