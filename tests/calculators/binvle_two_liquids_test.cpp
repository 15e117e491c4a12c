// The binary calculator on liquids that split: the list's lines of the two-liquid
// ranges and the phase diagram's three-phase line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculators/binvle_calculator.h"
#include "calculators/binvle_plot.h"
#include "engine/units.h"
#include "simple_test_support.h"

namespace morvath {
namespace {

using BinVLEWindow = simpletest::CalculatorWindow<BinVLECalculator, BinVLEInputs>;

struct Case {
  const char* first;
  const char* second;
  ActivityModel model;
  BinVLEConstant constant;
  const char* value;  // the pressure or the temperature
  std::vector<std::string> lines;
};

const Case kCases[] = {
    {"Toluene",
     "Water",
     ActivityModel::Unifac,
     BinVLEConstant::Pressure,
     "760",
     {"OK", "Two liquid phases from LMF(1) = 0.0002 to 0.9962 at 84.39 C",
      "Azeotrope at LMF(1) = 0.4439, 84.39 C (heterogeneous)"}},
    {"Toluene",
     "Water",
     ActivityModel::Unifac,
     BinVLEConstant::Temperature,
     "25",
     {"OK", "Two liquid phases from LMF(1) = 0.0001 to 0.9983 at 52.22 mm Hg",
      "Azeotrope at LMF(1) = 0.5434, 52.22 mm Hg (heterogeneous)"}},
    {"Water",
     "1-Butanol",
     ActivityModel::Nrtl,
     BinVLEConstant::Pressure,
     "760",
     {"OK", "Two liquid phases from LMF(1) = 0.5881 to 0.9821 at 93.03 C",
      "Azeotrope at LMF(1) = 0.7638, 93.03 C (heterogeneous)"}},
    // The vapour of the two liquids lies beyond both: the azeotrope is homogeneous.
    {"Ethyl acetate",
     "Water",
     ActivityModel::Nrtl,
     BinVLEConstant::Pressure,
     "760",
     {"Temperature above AntTmax (99) for Ethyl acetate", "OK",
      "Two liquid phases from LMF(1) = 0.1535 to 0.4597 at 70.59 C",
      "Azeotrope at LMF(1) = 0.7159, 70.44 C (minimum-boiling)"}},
};

std::string Named(const Case& c) { return std::string(c.first) + " / " + c.second + " at " + c.value; }

struct Calculated {
  explicit Calculated(const Case& c) : mixture({c.first, c.second}, c.model), w(mixture.state) {
    w.inputs.constant = c.constant;
    (c.constant == BinVLEConstant::Pressure ? w.inputs.pressure : w.inputs.temperature) = c.value;
    outcome = w.calc.Calculate(w.inputs);
  }
  PlotData Diagram(CompositionBasis basis) const {
    const MixtureState& s = w.calc.State();
    BinaryPlotInput in;
    in.name1 = s.Cmpds[1].Name;
    in.name2 = s.Cmpds[2].Name;
    in.pressure = s.SysPress;
    in.constant = w.calc.Constant();
    in.temperature = s.SysTemp - kKelvinOffset;
    in.state = &s;
    in.curves.push_back({s.ThermoModel, &w.calc.Data(), w.calc.Azeotropes().found, w.calc.LiquidRanges()});
    return BinaryPlot(in, BinaryPlotKind::TXY, basis);
  }
  simpletest::PreparedMixture mixture;
  BinVLEWindow w;
  BinVLEOutcome outcome;
};

const PlotSeries& SeriesNamed(const PlotData& graph, const std::string& name) {
  const auto s =
      std::find_if(graph.series.begin(), graph.series.end(), [&](const PlotSeries& p) { return p.name == name; });
  if (s == graph.series.end()) throw std::runtime_error("no series " + name);
  return *s;
}

bool Holds(const PlotSeries& s, double x, double y) {
  for (size_t i = 0; i < s.x.size(); ++i)
    if (s.x[i] == x && s.y[i] == y) return true;
  return false;
}

TEST(BinVLETwoLiquids, EachRangeIsListedAfterTheOtherLinesAndBeforeTheAzeotropes) {
  for (const Case& c : kCases) {
    Calculated calc(c);
    EXPECT_EQ(calc.outcome.lines, c.lines) << Named(c);
    EXPECT_TRUE(calc.outcome.complete) << Named(c);
  }
}

// The bubble curve runs through both liquids of the three-phase line and along it, the
// dew curve meets it at the vapour, no segment of the bubble curve jumps across a
// range's end; with a heterogeneous azeotrope no point of either curve lies beyond the
// line.
TEST(BinVLETwoLiquids, ThePhaseDiagramDrawsTheThreePhaseLine) {
  for (const Case& c : kCases) {
    Calculated calc(c);
    ASSERT_EQ(calc.w.calc.LiquidRanges().size(), 1u) << Named(c);
    const LiquidRange& r = calc.w.calc.LiquidRanges()[0];
    const bool isothermal = c.constant == BinVLEConstant::Temperature;
    const double along = isothermal ? r.pressure : r.temperature;
    // At a temperature the pressure is highest on the line, at a pressure the temperature
    // lowest.
    const double side = isothermal ? -1 : 1;
    const bool heterogeneous = calc.w.calc.Azeotropes().found.at(0).heterogeneous;
    for (const CompositionBasis basis : {CompositionBasis::Mole, CompositionBasis::Volume}) {
      SCOPED_TRACE(Named(c) + (basis == CompositionBasis::Mole ? ", mole" : ", volume"));
      const bool mole = basis == CompositionBasis::Mole;
      const double low = mole ? r.x1Low : r.x1LowVolume, high = mole ? r.x1High : r.x1HighVolume;
      const double vapour = mole ? r.y1Mole : r.y1Volume;
      const PlotData graph = calc.Diagram(basis);
      const std::string p = isothermal ? "P" : "T";
      const PlotSeries bubble = SeriesNamed(graph, "bubble " + p + "(x1)");
      const PlotSeries dew = SeriesNamed(graph, "dew " + p + "(y1)");
      const PlotSeries line = SeriesNamed(graph, "three-phase line");
      EXPECT_TRUE(Holds(bubble, low, along));
      EXPECT_TRUE(Holds(bubble, high, along));
      EXPECT_TRUE(Holds(dew, vapour, along));
      std::vector<double> ends = {low, high, vapour};
      std::sort(ends.begin(), ends.end());
      EXPECT_EQ(line.x, ends);
      EXPECT_EQ(line.y, std::vector<double>(3, along));
      EXPECT_EQ(SeriesNamed(graph, "two liquids").x, (std::vector<double>{low, high}));
      for (size_t i = 0; i < bubble.x.size(); ++i) {
        EXPECT_FALSE(bubble.x[i] > low && bubble.x[i] < high) << "bubble point " << i << " inside the range";
        if (heterogeneous) {
          EXPECT_GE(side * (bubble.y[i] - along), -1e-9 * along) << "bubble point " << i;
        }
        if (i > 0) {
          EXPECT_GT(bubble.x[i], bubble.x[i - 1]) << "bubble point " << i;
          for (const double end : {low, high})
            EXPECT_FALSE(bubble.x[i - 1] < end && bubble.x[i] > end) << "bubble segment " << i << " across " << end;
        }
      }
      for (size_t i = 0; i < dew.x.size() && heterogeneous; ++i)
        EXPECT_GE(side * (dew.y[i] - along), -1e-9 * along) << "dew point " << i;
    }
  }
}

}  // namespace
}  // namespace morvath
