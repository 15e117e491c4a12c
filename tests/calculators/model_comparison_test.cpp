/*
 * Compares the curves of the activity models with each other and with measured ethanol/water
 * points. Base supplies the mixture, CompareModels solves one curve per model from the UNIFAC and
 * NRTL tables, and DeviationLines and ComparisonLines turn the result into text. The curves come
 * in the fixed order Ideal, UNIFAC, NRTL, and the tests index them by that position. Measured data
 * may be null, in which case a curve carries no deviation.
 */
#include "calculators/model_comparison.h"

#include <gtest/gtest.h>

#include "calculators/prepared_mixture.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// Ethanol (1) / water at 760 mm Hg, mole fractions and degrees C (Perry's Chemical
// Engineers' Handbook).
MeasuredData EthanolWater() {
  return ParseMeasuredText(
      "x1,y1,T\n0.019,0.170,95.5\n0.0721,0.3891,89.0\n0.0966,0.4375,86.7\n0.1238,0.4704,85.3\n"
      "0.1661,0.5089,84.1\n0.2337,0.5445,82.7\n0.2608,0.5580,82.3\n0.3273,0.5826,81.5\n0.3965,0.6122,80.7\n"
      "0.5079,0.6564,79.8\n0.5198,0.6599,79.7\n0.5732,0.6841,79.3\n0.6763,0.7385,78.74\n0.7472,0.7815,78.41\n"
      "0.8943,0.8943,78.15\n");
}

// The state names the Ideal model, yet the tests expect curves for the three models, so the model
// named here does not limit the comparison.
MixtureState Base(const std::string& a, const std::string& b) {
  MixtureState s = testdata::MakeState({a, b}, "Ideal");
  s.SysPress = 760;
  return s;
}

TEST(ModelComparison, ActivityModelsFitEthanolWaterAndRaoultsLawDoesNot) {
  const MeasuredData measured = EthanolWater();
  const std::vector<ModelCurve> curves = CompareModels(Base("Ethanol", "Water"), testdata::LoadUnifacSheet(),
                                                       testdata::LoadNrtlSheet(), &measured, BinVLEConstant::Pressure);
  // Checked with ASSERT because the indices 0 to 2 are used below.
  ASSERT_EQ(curves.size(), 3u);
  for (const ModelCurve& c : curves) {
    SCOPED_TRACE(c.model);
    ASSERT_TRUE(c.Computed());
    ASSERT_TRUE(c.deviation);
    EXPECT_EQ(c.deviation->temperaturePoints, 15);
    EXPECT_EQ(c.deviation->vapourPoints, 15);
    EXPECT_EQ(c.notConverged, 0);
  }
  // The limits are mean deviations in degrees C: above 3 for Ideal, below 0.5 for the two activity
  // models. They leave room for small numerical changes while keeping the models clearly apart.
  EXPECT_GT(curves[0].deviation->temperature, 3.0);  // Ideal
  EXPECT_TRUE(curves[0].azeotropes.found.empty());
  for (int m : {1, 2}) {
    EXPECT_LT(curves[m].deviation->temperature, 0.5) << curves[m].model;
    EXPECT_LT(curves[m].deviation->y1, 0.012) << curves[m].model;
    EXPECT_EQ(curves[m].azeotropes.found.size(), 1u) << curves[m].model;
  }
  const std::vector<std::string> lines = DeviationLines(curves);
  ASSERT_EQ(lines.size(), 3u);
  // Searching backwards from position 0 can only match at the start, so this is a test of the
  // prefix. The digits after "0." are left open.
  EXPECT_EQ(lines[1].rfind("Mean absolute deviation, UNIFAC: T 0.", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" C (15 points), y1 0.0"), std::string::npos) << lines[1];
}

// A missing pair must not stop the comparison: the NRTL curve stays in the list as not computed,
// with its reason in ComparisonLines, while the other two are solved.
TEST(ModelComparison, AModelWithoutParametersIsNamedNotDrawn) {
  // The bundled NRTL table has no 2-propanol/water pair.
  const std::vector<ModelCurve> curves = CompareModels(Base("2-Propanol", "Water"), testdata::LoadUnifacSheet(),
                                                       testdata::LoadNrtlSheet(), nullptr, BinVLEConstant::Pressure);
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_TRUE(curves[0].Computed());
  EXPECT_TRUE(curves[1].Computed());
  EXPECT_FALSE(curves[2].Computed());
  EXPECT_FALSE(curves[1].deviation);
  EXPECT_EQ(ComparisonLines(curves),
            std::vector<std::string>{"NRTL not compared: Missing 2-Propanol/Water NRTL Binary Interaction Parameter"});
  EXPECT_TRUE(DeviationLines(curves).empty());
}

// Each curve is solved with the options of the table it is compared with: with the
// precise polish, the chosen model's curve is that table point for point.
TEST(ModelComparison, CurvesAreSolvedAsTheComparedTableWas) {
  test::PreparedMixture unifac({"Ethanol", "Water"}, ActivityModel::Unifac);
  unifac.state.SysPress = 760;
  const BubbleOptions precise{.precise = true};
  BinVLEData table;
  CalcBinVLE(unifac.state, table, precise);
  const std::vector<ModelCurve> curves = CompareModels(Base("Ethanol", "Water"), testdata::LoadUnifacSheet(),
                                                       testdata::LoadNrtlSheet(), nullptr, BinVLEConstant::Pressure,
                                                       precise);
  ASSERT_EQ(curves[1].model, "UNIFAC");
  // The comparison is exact, without a tolerance, so both tables must come from the same
  // calculation with the same options. Column 2 holds the temperature and rows count from 1.
  for (int i = 1; i <= BinVLEData::kPoints; ++i) EXPECT_EQ(curves[1].table(i, 2), table(i, 2)) << i;
}

}  // namespace
}  // namespace morvath
