/*
 * Checks a grid of text cells with a current cell, fixed heading rows and columns, and pick and
 * change callbacks, then the standard mixture table built on it. SetupStandardGrid has to come
 * before FillStandardGrid: it sizes the grid for a number of compounds and writes the headings,
 * and the fill then puts one compound of the mixture state on each row below. Grid indices count
 * from 0 and compounds from 1, so compound i is on row i + 1.
 */
#include "calculators/grid_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/mixture_state.h"

namespace morvath {
namespace {

TEST(GridModel, ResizingKeepsRemainingCellsAndTheCurrentCellInside) {
  GridModel grid;
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Cols(), 2);
  grid.SetRows(5);
  grid.SetCols(4);
  grid.SetText(1, 1, "kept");
  grid.SetText(4, 3, "dropped");
  grid.SetRow(4);
  grid.SetCol(3);
  // The current cell (4, 3) falls outside once the grid is 3 by 2, and is pulled back to the last
  // row and column, (2, 1).
  grid.SetRows(3);
  grid.SetCols(2);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Text(1, 1), "kept");
  // Growing again gives blank cells: text cut off by a shrink does not return.
  grid.SetRows(5);
  grid.SetCols(4);
  EXPECT_EQ(grid.Text(4, 3), "");
  EXPECT_EQ(grid.ColWidth(3), GridModel::kDefaultColWidth);
}

TEST(GridModel, RefusesCellsOutsideAndFixedBeyondTheGrid) {
  GridModel grid;
  // A new grid is 2 by 2, so index 2 is already one past the end. A cell outside gives
  // out_of_range, a size in conflict with the fixed part invalid_argument.
  EXPECT_THROW(grid.Text(2, 0), std::out_of_range);
  EXPECT_THROW(grid.SetText(0, -1, "x"), std::out_of_range);
  EXPECT_THROW(grid.SetColWidth(2, 100), std::out_of_range);
  EXPECT_THROW(grid.SetRow(2), std::out_of_range);
  EXPECT_THROW(grid.SetFixedRows(3), std::invalid_argument);
  EXPECT_THROW(grid.SetRows(0), std::invalid_argument);  // one fixed row remains
  // Without fixed columns the lower limit on the column count drops to 0.
  grid.SetFixedCols(0);
  EXPECT_NO_THROW(grid.SetCols(0));
}

TEST(GridModel, PickMovesTheCurrentCellBeforeTheHandlerRuns) {
  GridModel grid;
  grid.SetRows(4);
  grid.SetCols(3);
  int pickedRow = -1, pickedCol = -1;
  // The handler gets no arguments and reads the picked cell from the grid, which is why the order
  // matters.
  grid.SetPickHandler([&] {
    pickedRow = grid.Row();
    pickedCol = grid.Col();
  });
  grid.Pick(3, 2);
  EXPECT_EQ(pickedRow, 3);
  EXPECT_EQ(pickedCol, 2);
}

TEST(GridModel, ChangeHandlerSeesEveryVisibleChange) {
  GridModel grid;
  int changes = 0;
  grid.SetChangeHandler([&] { ++changes; });
  grid.SetText(1, 1, "a");
  grid.SetVisible(false);
  grid.SetColAlignment(1, GridAlignment::Right);
  EXPECT_EQ(changes, 3);
}

TEST(StandardGrid, LayoutHeadingsAndUnits) {
  GridModel grid;
  SetupStandardGrid(grid, 2);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Cols(), 9);
  EXPECT_EQ(grid.FixedRows(), 2);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.ColWidth(0), 1600);
  for (int c = 1; c <= 8; ++c) {
    EXPECT_EQ(grid.ColWidth(c), 1200) << c;
    EXPECT_EQ(grid.FixedAlignment(c), GridAlignment::Centre) << c;
    EXPECT_EQ(grid.ColAlignment(c), GridAlignment::Right) << c;
  }
  const char* headings[] = {"",      "Liq Vol",        "Liq Vol Frac", "Liq Mol Frac", "Pure VapPress",
                            "Gamma", "Vap Part Press", "Vap Mol Frac", "Vap Vol Frac"};
  const char* units[] = {"", "(Liters)", "", "", "(mm Hg)", "", "(mm Hg)", "", "(as liquid)"};
  for (int c = 0; c <= 8; ++c) {
    EXPECT_EQ(grid.Text(0, c), headings[c]) << c;
    EXPECT_EQ(grid.Text(1, c), units[c]) << c;
  }
  // The same grid is set up again for another count: 2 heading rows + 6 compounds = 8.
  SetupStandardGrid(grid, 6);
  EXPECT_EQ(grid.Rows(), 8);
  EXPECT_THROW(SetupStandardGrid(grid, 0), std::invalid_argument);
  EXPECT_THROW(SetupStandardGrid(grid, kMaxCmpds + 1), std::invalid_argument);
}

class StandardGridFill : public ::testing::Test {
protected:
  void SetUp() override {
    state.NumCmpds = 2;
    state.Cmpds[1].Name = "Ethanol";
    state.Cmpds[2].Name = "Water";
    // Element 0 is a filler, since compounds count from 1.
    state.LiqVol = {0, 2.5, 0};
    state.LiqVolFrac = {0, 1, 0};
    state.LiqMolFrac = {0, 0.2362, 0};
    state.PureVapPress = {0, 58.765, 23.756};
    state.Gamma = {0, 1.234567, 2.675e-3};
    state.VapPartPress = {0, 13.8745, 0};
    state.VapMolFrac = {0, 0.12345678, 0};
    state.VapVolFrac = {0, 1, 0};
    SetupStandardGrid(grid, 2);
    // Hidden first, so that a test can tell whether the fill made the grid visible.
    grid.SetVisible(false);
  }
  MixtureState state;
  GridModel grid;
};

TEST_F(StandardGridFill, WritesEachCompoundInItsFormats) {
  FillStandardGrid(grid, state, false);
  EXPECT_TRUE(grid.Visible());
  // 58.765 and 0.002675 lie halfway at their last shown digit and are expected to round up, to
  // 58.77 and 0.00268.
  const char* row2[] = {"Ethanol", "2.5",   "1.0000000", "0.2362000", "58.77",
                        "1.23457", "13.87", "0.1234568", "1.0000000"};
  const char* row3[] = {"Water", "0", "0.0000000", "0.0000000", "23.76", "0.00268", "0.00", "0.0000000", "0.0000000"};
  for (int c = 0; c <= 8; ++c) {
    EXPECT_EQ(grid.Text(2, c), row2[c]) << c;
    EXPECT_EQ(grid.Text(3, c), row3[c]) << c;
  }
  EXPECT_EQ(grid.Text(0, 1), "Liq Vol");
}

TEST_F(StandardGridFill, SaturationShowsVolumesWithTwoDecimals) {
  FillStandardGrid(grid, state, true);
  EXPECT_EQ(grid.Text(2, 1), "2.50");
  EXPECT_EQ(grid.Text(3, 1), "0.00");
  EXPECT_EQ(grid.Text(2, 2), "1.0000000");
}

TEST_F(StandardGridFill, RefusesAGridNotSetUpForTheStateAndLeavesItAlone) {
  state.NumCmpds = 3;
  // Three compounds need 5 rows and the grid has 4. The grid still being hidden and blank shows
  // that the refusal comes before these changes.
  EXPECT_THROW(FillStandardGrid(grid, state, false), std::out_of_range);
  EXPECT_FALSE(grid.Visible());
  EXPECT_EQ(grid.Text(2, 0), "");
  state.NumCmpds = kMaxCmpds + 1;
  // This count overruns the grid too, so the different exception shows that the compound limit is
  // tested first.
  EXPECT_THROW(FillStandardGrid(grid, state, false), std::invalid_argument);
}

}  // namespace
}  // namespace morvath
