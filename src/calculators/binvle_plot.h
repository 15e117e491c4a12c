#pragma once
// The graphs of a binary table: any column against any other (the grid's choice), the
// y-x diagram and the phase diagram (T-x-y at a pressure, P-x-y at a temperature), with
// azeotropes, the other models and measured points laid over them.
#include <string>
#include <vector>

#include "calculators/measured_data.h"
#include "calculators/model_comparison.h"
#include "calculators/plot_data.h"
#include "engine/equilibrium/azeotrope.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/mixture_state.h"

namespace morvath {

enum class BinaryPlotKind { YX, TXY };
enum class CompositionBasis { Mole, Volume };

// What one curve of the table is called and drawn from.
struct BinaryCurve {
  std::string model;
  const BinVLEData* table = nullptr;
  std::vector<Azeotrope> azeotropes;
  std::vector<LiquidRange> liquidRanges;
};

struct BinaryPlotInput {
  std::string name1, name2;
  double pressure = 0;              // mm Hg, of a table at a pressure
  std::vector<BinaryCurve> curves;  // the calculated model first
  const MeasuredData* measured = nullptr;
  const MixtureState* state = nullptr;  // for the volume basis of measured points
  BinVLEConstant constant = BinVLEConstant::Pressure;
  double temperature = 0;  // degrees Celsius, of a table at a temperature
};

// The axis title of table column c (1 .. 14), e.g. "Temperature (°C)", "Liquid
// volume fraction, Ethanol".
std::string ColumnTitle(int column, const std::string& name1, const std::string& name2);

// "Ethanol / Water, UNIFAC, 760 mm Hg", or "..., 70 °C" at a temperature (the models
// joined by ", " when compared).
std::string BinaryPlotTitle(const BinaryPlotInput& input);

// Column yCol against column xCol of every curve, with the line y = x when diagonal;
// measured points and azeotropes where the two columns say what they are (compositions,
// temperature, pressure).
PlotData ColumnPlot(const BinaryPlotInput& input, int xCol, int yCol, bool diagonal);

// y1 against x1 with the diagonal, or the phase diagram: the bubble curve T(x1) and the
// dew curve T(y1) at a pressure, P(x1) and P(y1) at a temperature.
PlotData BinaryPlot(const BinaryPlotInput& input, BinaryPlotKind kind, CompositionBasis basis);

// The list line of an azeotrope: "Azeotrope at LMF(1) = 0.8973, 78.01 C (minimum-boiling)"
// at a pressure, "Azeotrope at LMF(1) = 0.8952, 541.20 mm Hg (maximum-pressure)" at a
// temperature.
std::string AzeotropeLine(const Azeotrope& a);

// The list line of a two-liquid range: "Two liquid phases from LMF(1) = 0.0001 to
// 0.9972 at 84.39 C" at a pressure, "... at 52.26 mm Hg" at a temperature.
std::string LiquidRangeLine(const LiquidRange& r, BinVLEConstant constant);

}  // namespace morvath
