#include "calculators/plot_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/binvle_plot.h"
#include "calculators/distill_plot.h"

namespace morvath {
namespace {

TEST(PlotData, AxesFitTheDataInRoundSteps) {
  struct Case {
    double low, high;
    NiceAxis want;
  };
  const Case cases[] = {
      {78.01, 100.02, {75, 105, 5}},  // a boiling curve fills the plot
      {0, 1, {0, 1, 0.2}},            // fractions end on their bounds
      {0.0312, 0.9688, {0, 1, 0.2}},
      {760, 760, {720, 800, 20}},  // a constant still gets a span
      {0, 0, {-1, 1, 0.5}},
      {-161.2, -113.25, {-170, -110, 10}},
      {0.00012, 0.00047, {0.0001, 0.0005, 0.0001}},
      {0, 11, {0, 12, 2}},  // a run of 11 litres, not 0 .. 15
      {81.6, 85.3, {81.5, 85.5, 0.5}},
  };
  for (const Case& c : cases) {
    const NiceAxis a = FitAxis(c.low, c.high);
    EXPECT_NEAR(a.low, c.want.low, 1e-12) << c.low;
    EXPECT_NEAR(a.high, c.want.high, 1e-12) << c.high;
    EXPECT_NEAR(a.step, c.want.step, 1e-15) << c.low;
    EXPECT_LE(a.low, c.low);
    EXPECT_GE(a.high, c.high);
  }
  // Both ends count as ticks: 0 to 1 in steps of 0.2 makes five intervals and six ticks.
  EXPECT_EQ(FitAxis(0, 1).Ticks(), 6);
}

TEST(PlotData, ColumnTitlesCarryTheCompoundAndTheUnit) {
  EXPECT_EQ(ColumnTitle(1, "Ethanol", "Water"), "Pressure (mm Hg)");
  EXPECT_EQ(ColumnTitle(2, "Ethanol", "Water"), "Temperature (°C)");
  EXPECT_EQ(ColumnTitle(3, "Ethanol", "Water"), "Liquid volume fraction, Ethanol");
  EXPECT_EQ(ColumnTitle(6, "Ethanol", "Water"), "Vapour pressure, Ethanol (mm Hg)");
  EXPECT_EQ(ColumnTitle(13, "Ethanol", "Water"), "Vapour mole fraction, Water");
  EXPECT_EQ(ColumnTitle(11, "Ethanol", "Water"), "Activity coefficient, Water");
}

TEST(PlotData, PhaseDiagramHasBothCurvesTheAzeotropeAndMeasuredPoints) {
  BinVLEData table;
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    table(i, 2) = 100 - 0.1 * i;
    table(i, 3) = table(i, 4) = 0.005 * (i - 1);
    table(i, 7) = table(i, 8) = 0.005 * (i - 1) + 0.01;
  }
  Azeotrope a;
  a.x1Mole = 0.9;
  a.x1Volume = 0.96;
  a.temperature = 78;
  const MeasuredData measured = ParseMeasuredText("x1,y1,T\n0.1,0.4,86\n0.5,,80\n");
  BinaryPlotInput in{"Ethanol", "Water", 760, {{"UNIFAC", &table, {a}, {}}}, &measured, nullptr};
  const PlotData txy = BinaryPlot(in, BinaryPlotKind::TXY, CompositionBasis::Mole);
  EXPECT_EQ(txy.title, "Ethanol / Water, UNIFAC, 760 mm Hg");
  EXPECT_EQ(txy.xTitle, "Mole fraction, Ethanol");
  EXPECT_EQ(txy.yTitle, "Temperature (°C)");
  ASSERT_EQ(txy.series.size(), 5u);
  EXPECT_EQ(txy.series[0].name, "bubble T(x1)");
  EXPECT_EQ(txy.series[1].x[10], table(11, 7));  // the dew curve at y1
  EXPECT_EQ(txy.series[2].x, (std::vector<double>{0.1, 0.5}));
  EXPECT_EQ(txy.series[3].x, (std::vector<double>{0.4}));  // only the point that gives y1
  EXPECT_EQ(txy.series[4].style, PlotStyle::Marker);
  EXPECT_EQ(txy.series[4].y, (std::vector<double>{78}));

  const PlotData yx = BinaryPlot(in, BinaryPlotKind::YX, CompositionBasis::Volume);
  EXPECT_EQ(yx.xTitle, "Liquid volume fraction, Ethanol");
  EXPECT_EQ(yx.series.back().x, (std::vector<double>{0.96}));  // on the diagonal, volume basis
  EXPECT_EQ(yx.series.back().y, (std::vector<double>{0.96}));

  EXPECT_EQ(AzeotropeLine(a), "Azeotrope at LMF(1) = 0.9000, 78.00 C (minimum-boiling)");
}

// A model's curves keep its colour whether compared or alone, its dew curve dashed; the
// diagonal is dashed, the measured data are points.
TEST(PlotData, AModelKeepsItsColourAndItsDewCurveIsDashed) {
  BinVLEData table;
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    table(i, 2) = 100 - 0.1 * i;
    table(i, 3) = table(i, 4) = 0.005 * (i - 1);
    table(i, 7) = table(i, 8) = 0.005 * (i - 1) + 0.01;
  }
  const MeasuredData measured = ParseMeasuredText("x1,y1,T\n0.1,0.4,86\n");
  const BinaryPlotInput alone{"Ethanol", "Water", 760, {{"UNIFAC", &table, {}, {}}}, &measured, nullptr};
  const BinaryPlotInput compared{"Ethanol",
                                 "Water",
                                 760,
                                 {{"Ideal", &table, {}, {}}, {"UNIFAC", &table, {}, {}}, {"NRTL", &table, {}, {}}},
                                 nullptr,
                                 nullptr};
  const PlotData single = BinaryPlot(alone, BinaryPlotKind::TXY, CompositionBasis::Mole);
  const PlotData several = BinaryPlot(compared, BinaryPlotKind::TXY, CompositionBasis::Mole);
  ASSERT_GE(single.series.size(), 2u);
  ASSERT_EQ(several.series.size(), 6u);
  EXPECT_EQ(single.series[0].colour, several.series[2].colour);  // UNIFAC's bubble curve
  for (size_t s = 0; s < 6; s += 2) {
    EXPECT_EQ(several.series[s].colour, several.series[s + 1].colour) << several.series[s].name;
    EXPECT_EQ(several.series[s].style, PlotStyle::Line) << several.series[s].name;
    EXPECT_EQ(several.series[s + 1].style, PlotStyle::DashedLine) << several.series[s + 1].name;
    EXPECT_NE(several.series[s].colour, several.series[(s + 2) % 6].colour) << several.series[s].name;
  }
  EXPECT_EQ(single.series[1].colour, single.series[0].colour);
  EXPECT_EQ(single.series[1].style, PlotStyle::DashedLine);

  const PlotData yx = BinaryPlot(alone, BinaryPlotKind::YX, CompositionBasis::Mole);
  ASSERT_EQ(yx.series.size(), 3u);
  EXPECT_EQ(yx.series[0].colour, single.series[0].colour);
  EXPECT_EQ(yx.series[1].name, "y = x");
  EXPECT_EQ(yx.series[1].style, PlotStyle::DashedLine);
  EXPECT_EQ(yx.series[2].name, "Measured");
  EXPECT_EQ(yx.series[2].style, PlotStyle::Points);
}

// At a temperature the phase diagram is P-x-y: the curves come from the pressure
// column, measured points from their P, the azeotrope at its pressure.
TEST(PlotData, AtATemperatureThePhaseDiagramIsOfThePressure) {
  BinVLEData table;
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    table(i, 1) = 230 + i;
    table(i, 2) = 70;
    table(i, 3) = table(i, 4) = 0.005 * (i - 1);
    table(i, 7) = table(i, 8) = 0.005 * (i - 1) + 0.01;
  }
  Azeotrope a;
  a.x1Mole = a.x1Volume = 0.9;
  a.temperature = 70;
  a.pressure = 547.17;
  a.kind = AzeotropeKind::MaximumPressure;
  const MeasuredData measured =
      ParseMeasuredText("x1,y1,P,T\n0.1,0.4,300,99\n0.5,,450,\n", BinVLEConstant::Temperature);
  BinaryPlotInput
      in{"Ethanol", "Water", 431, {{"UNIFAC", &table, {a}, {}}}, &measured, nullptr, BinVLEConstant::Temperature, 70};
  const PlotData pxy = BinaryPlot(in, BinaryPlotKind::TXY, CompositionBasis::Mole);
  EXPECT_EQ(pxy.title, "Ethanol / Water, UNIFAC, 70 °C");
  EXPECT_EQ(pxy.yTitle, "Pressure (mm Hg)");
  ASSERT_EQ(pxy.series.size(), 5u);
  EXPECT_EQ(pxy.series[0].name, "bubble P(x1)");
  EXPECT_EQ(pxy.series[1].name, "dew P(y1)");
  EXPECT_EQ(pxy.series[0].y[10], table(11, 1));
  EXPECT_EQ(pxy.series[1].x[10], table(11, 7));
  EXPECT_EQ(pxy.series[2].y, (std::vector<double>{300, 450}));
  EXPECT_EQ(pxy.series[3].y, (std::vector<double>{300}));
  EXPECT_EQ(pxy.series[4].y, (std::vector<double>{547.17}));
  // The grid's columns: the measured points' and the azeotrope's own pressure.
  const PlotData columns = ColumnPlot(in, 4, 1, false);
  EXPECT_EQ(columns.series[1].y, (std::vector<double>{300, 450}));
  EXPECT_EQ(columns.series[2].y, (std::vector<double>{547.17}));

  EXPECT_EQ(AzeotropeLine(a), "Azeotrope at LMF(1) = 0.9000, 547.17 mm Hg (maximum-pressure)");
  a.kind = AzeotropeKind::MinimumPressure;
  EXPECT_EQ(AzeotropeLine(a), "Azeotrope at LMF(1) = 0.9000, 547.17 mm Hg (minimum-pressure)");
}

TEST(PlotData, DataTextHeadsEachColumnBySeriesAndAxis) {
  PlotData graph;
  graph.xTitle = "x";
  graph.yTitle = "T (°C)";
  // The series differ in length and one value is NaN. Both the NaN and the places past the end of
  // the shorter series become empty cells, with their tabs kept so that later columns stay
  // aligned.
  graph.series = {{"a", {}, PlotStyle::Line, {0, 0.5}, {100, 90}}, {"b", {}, PlotStyle::Points, {1}, {NAN}}};
  EXPECT_EQ(PlotDataText(graph), "a: x\ta: T (°C)\tb: x\tb: T (°C)\n0\t100\t1\t\n0.5\t90\t\t\n");
}

TEST(PlotData, DistillationGraphsMarkEachShotsEnd) {
  DistillTable steps(0, 3, 1);
  for (int r = 0; r < 3; ++r) {
    steps(r, -1) = r;
    steps(r, -2) = 80 + r;
    steps(r, 3) = 0.5;
  }
  DistillPlotInput in{&steps, {1, 2}, nullptr, 760, "Ideal", {}};
  const PlotData t = DistillPlot(in, 0);
  EXPECT_EQ(t.title, "Pot temperature, Ideal, 760 mm Hg");
  EXPECT_EQ(t.xTitle, "Distilled volume (L)");
  EXPECT_EQ(t.yTitle, "Temperature (°C)");
  EXPECT_EQ(t.xMarks, (std::vector<double>{1, 2}));
  EXPECT_EQ(t.series[0].y, (std::vector<double>{80, 81, 82}));
  // The cumulative distillate starts once something has been distilled.
  EXPECT_EQ(DistillPlot(in, 3).series[0].x, (std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace morvath
