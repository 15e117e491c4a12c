/*
 * Checks the wording of the warning lines, and when they appear, by calling their functions
 * directly on small hand-filled compounds and states.
 */
#include "calculators/warnings.h"

#include <gtest/gtest.h>

namespace morvath {
namespace {

// The flag picks the limit: false the lower, true the upper. 99.6 is rounded to 100, and a limit
// of 0 must print as a digit, not as nothing.
TEST(AntoineRangeLine, PrintsTheLimitAsAWholeNumberZeroIncluded) {
  CmpdRecord c;
  c.Name = "Water";
  c.AntTmin = 0;
  c.AntTmax = 99.6;
  EXPECT_EQ(AntoineRangeLine(c, false), "Temperature below AntTmin (0) for Water");
  EXPECT_EQ(AntoineRangeLine(c, true), "Temperature above AntTmax (100) for Water");
}

// The temperature is passed in kelvin and the limits are in Celsius. At 100 C, A sits exactly on
// its upper limit and gets no line; B starts at 120 and does.
TEST(AppendAntoineRangeLines, OneLinePerCompoundOutsideItsRange) {
  MixtureState s;
  s.NumCmpds = 2;
  s.Cmpds[1].Name = "A";
  s.Cmpds[1].AntTmin = 10;
  s.Cmpds[1].AntTmax = 100;
  s.Cmpds[2].Name = "B";
  s.Cmpds[2].AntTmin = 120;
  s.Cmpds[2].AntTmax = 200;
  std::vector<std::string> lines;
  AppendAntoineRangeLines(s, 100 + 273.15, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Temperature below AntTmin (120) for B");
}

TEST(ModelWarningLines, NoneForIdealOrWithoutModels) {
  MixtureState s;
  s.ThermoModel = "Ideal";
  EXPECT_TRUE(ModelWarningLines(s).empty());
  s.ThermoModel = "UNIFAC";
  EXPECT_TRUE(ModelWarningLines(s).empty());
}

TEST(NotConvergedLine, LeavesOutTheSolverPrefix) {
  // Every calculator passes the solver's message on as it came.
  EXPECT_EQ(NotConvergedLine("the liquid", "Bubble point not found: no convergence within the pass limit"),
            "No bubble point found for the liquid: no convergence within the pass limit");
  EXPECT_EQ(NotConvergedLine("Shot 2 at step 3", "the pressure is not a positive number"),
            "No bubble point found for Shot 2 at step 3: the pressure is not a positive number");
  // With no message the colon goes too.
  EXPECT_EQ(NotConvergedLine("the liquid", ""), "No bubble point found for the liquid");
}

}  // namespace
}  // namespace morvath
