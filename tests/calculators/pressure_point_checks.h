#pragma once
// Checks the boiling point and dew point calculators share: both take a pressure and
// litres, solve for a temperature and show the standard grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simple_test_support.h"

namespace morvath::simpletest {

// A mixture at a pressure with gamma = 1, and what its calculation shows.
struct IdealPointCase {
  std::vector<CmpdRecord> cmpds;
  VolumeTexts volumes;
  const char* pressure;
  double sysTemp;
  std::vector<std::string> list;
  std::vector<std::vector<std::string>> rows;  // grid rows 2.. in order
};

// Calculates the case in a newly opened window and checks the outcome, the list and the
// grid. Returns the temperature found: each calculator's reference meets it to its own
// tolerance.
template <class Window>
double CalculateIdealPoint(const IdealPointCase& c) {
  MixtureState s = IdealState({});
  for (const CmpdRecord& r : c.cmpds) s.Cmpds[static_cast<size_t>(++s.NumCmpds)] = r;
  Window w(s);
  w.inputs.volumes = c.volumes;
  w.inputs.pressure = c.pressure;
  const auto out = w.Calculate();
  EXPECT_FALSE(out.refusal);
  EXPECT_TRUE(w.calc.Solve().converged());
  EXPECT_EQ(out.lines, c.list);
  EXPECT_TRUE(out.gridVisible);
  for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(GridRow(w.grid, static_cast<int>(i) + 2), c.rows[i]);
  return w.state.SysTemp;
}

// Methanol and water: after a calculation, a zero total is refused and leaves the list
// and the temperature as they were. Returns the refusal's outcome.
template <class Window>
auto CalculateZeroTotalAfterACalculation() {
  Window w(IdealState({kMethanol, kWater}));
  w.Calculate();
  const std::vector<std::string> before = w.calc.Lines();
  const double sysTemp = w.state.SysTemp;
  w.inputs.volumes = {"0", "0", "0", "0", "0", "0"};
  const auto out = w.Calculate();
  EXPECT_EQ(out.refusal.value_or("not refused"), "Total Volume must be Non Zero");
  EXPECT_EQ(out.focusVolume, 0);
  EXPECT_EQ(out.lines, before);
  EXPECT_EQ(w.state.SysTemp, sysTemp);
  return out;
}

// Methanol and water, 1 + 1 litres at 760 mm Hg, captured: the caption, the pressure
// row, the three list lines, then the grid; nothing once the box is cleared.
template <class Window>
void ExpectPressureRowThenListThenGrid(const std::string& caption) {
  Window w(IdealState({kMethanol, kWater}));
  w.inputs.volumes = {"1", "1", "0", "0", "0", "0"};
  Captures captures;
  const auto out = w.Calculate(&captures.target);
  ASSERT_EQ(out.lines.size(), 3u);
  EXPECT_EQ(captures.Text(1, 1), caption);
  EXPECT_EQ(captures.Text(2, 1), "System Pressure = 760. mm Hg");
  for (int l = 0; l < 3; ++l) EXPECT_EQ(captures.Text(3 + l, 1), out.lines[l]);
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 8; ++c) EXPECT_EQ(captures.Text(6 + r, c + 1), w.grid.Text(r, c)) << r << "," << c;
  EXPECT_TRUE(captures.Empty(10, 1));

  w.capture = false;
  w.Calculate(&captures.target);
  EXPECT_EQ(captures.Sheets(), 1);
}

}  // namespace morvath::simpletest
