#pragma once
// NRTL parameters of a binary fitted to measured points by weighted nonlinear least
// squares, with the consistency test of the points beside it.
#include <optional>
#include <string>
#include <vector>

#include "calculators/measured_data.h"
#include "calculators/model_comparison.h"
#include "calculators/vle_consistency.h"
#include "calculators/work_progress.h"
#include "engine/cell_table.h"
#include "engine/mixture_state.h"

namespace morvath {

// The measurement uncertainties that weigh the residuals, and what is fitted.
struct NrtlFitOptions {
  bool fitAlpha = false;
  double sigmaTemperature = 0.1;  // K
  double sigmaPressure = 0.001;   // fraction of the measured pressure
  double sigmaY1 = 0.005;         // mole fraction
  bool useY1 = true;              // false: the bubble temperatures or pressures alone
};

// One "NRTL" worksheet row's numbers for compounds 1 (A) and 2 (B), cal/mol.
struct NrtlPair {
  double bAB = 0;
  double bBA = 0;
  double alpha = 0.3;
};

inline constexpr double kDefaultNrtlAlpha = 0.3;  // where the database has no pair

struct NrtlFit {
  bool fitted = false;
  std::string failure;  // why there is no result; empty when fitted
  NrtlFitOptions options;
  BinVLEConstant constant = BinVLEConstant::Pressure;
  // Started from the database's pair, else (no pair, or no convergence from it) from
  // several starting pairs.
  bool fromDatabase = false;
  NrtlPair start;  // where the fit that is reported started
  NrtlPair parameters;
  std::vector<std::string> names;  // "bAB", "bBA" and, when fitted, "alpha"
  std::vector<double> standardErrors;
  std::vector<std::vector<double>> correlation;
  double objective = 0;  // sum of the squared weighted residuals at the optimum
  int points = 0;
  int residuals = 0;
  int iterations = 0;
  std::optional<ModelDeviation> before;  // the database's NRTL, when it has the pair
  std::optional<ModelDeviation> after;   // only when fitted
  ConsistencyTest consistency;
};

// base: the two compounds and SysPress, or SysTemp at a temperature (any model). The
// database's pair, when nrtlSheet has one, is the start and alpha's value. progress,
// when given, ends the fit, unfitted, once its stop is set (its done counts the current
// search's iterations; its total is left alone, the number of searches not known ahead).
NrtlFit FitNrtl(const MixtureState& base, const CellTable& nrtlSheet, const MeasuredData& measured,
                BinVLEConstant constant, const NrtlFitOptions& options = {}, WorkProgress* progress = nullptr);

// The fitted model's curve, as CompareModels computes one, named "NRTL (fitted)".
ModelCurve FittedNrtlCurve(const MixtureState& base, const NrtlPair& pair, const MeasuredData* measured,
                           BinVLEConstant constant, const BubbleOptions& bubble = {});
inline constexpr const char* kFittedNrtlName = "NRTL (fitted)";

// The list's lines of a fit (or of its failure) and of the consistency test.
std::vector<std::string> NrtlFitLines(const NrtlFit& fit);

// The row in the "NRTL" worksheet's column order, tab-separated: A, B, bAB, bBA, alpha.
std::string NrtlSheetRow(const std::string& nameA, const std::string& nameB, const NrtlPair& pair);

class Worksheet;

// The fit into a worksheet: the caption in row 1, the condition lines, the fit's lines,
// then, when fitted, the "NRTL" worksheet's headings (A, B, bAB, bBA, alpha) and the
// pair's row, its numbers at full precision. Throws WorkbookError.
void WriteNrtlFitCapture(Worksheet& sheet, const std::string& caption, const std::vector<std::string>& conditions,
                         const std::string& nameA, const std::string& nameB, const NrtlFit& fit);

}  // namespace morvath
