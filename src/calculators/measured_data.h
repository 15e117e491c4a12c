#pragma once
// Measured vapour-liquid equilibrium points of a binary: x1, y1 (mole fractions of
// compound 1 in the liquid and the vapour) and T (degrees Celsius) at one pressure, or P
// (mm Hg) at one temperature, read from a CSV or tab-separated text file or from a
// worksheet of a .xls, .xlsx or .ods workbook.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cell_table.h"
#include "engine/equilibrium/binary_bubble.h"

namespace morvath {

class MeasuredDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Bounds on a text file of measured points, so that a file named by mistake (a device,
// a log) is refused rather than read for ever: its size, and its rows below the
// heading (a worksheet holds at most 65536 rows in all).
inline constexpr int kMaxMeasuredRows = 200000;
inline constexpr long long kMaxMeasuredBytes = 32LL << 20;

// A quantity left empty in the file, or not read, is NaN; x1 is always given.
struct MeasuredPoint {
  double x1 = 0;
  double y1 = 0;
  double temperature = 0;
  double pressure = NAN;
};

struct MeasuredData {
  std::vector<MeasuredPoint> points;
  // The condition the points were taken at, where a comment line of a text file names
  // it: "# P = 760" (mm Hg) or "# T = 70" (degrees C).
  std::optional<double> pressure;
  std::optional<double> temperature;
};

// The line that warns of measured points taken at another condition than the table's
// (at a pressure, pressure in mm Hg; at a temperature, temperature in degrees C), where
// the file names its condition: "Measured data at P = 760 mm Hg, the table at T = 70
// C". None where the file names none or the same.
std::optional<std::string> MeasuredConditionWarning(const MeasuredData& measured, BinVLEConstant constant,
                                                    double pressure, double temperature);

// The first row names the columns: "x1", "y1" and "T" (letter case ignored, any order,
// other columns ignored; y1 or T may be missing). Every further row that is not empty
// is a point; x1 and y1 lie in [0, 1], T above -273.15. For a table at one temperature
// (constant Temperature) "P" takes the place of "T" (above 0; T is not read). Throws
// MeasuredDataError with the row and the column of the first fault.
MeasuredData MeasuredFromTable(const CellTable& table, BinVLEConstant constant = BinVLEConstant::Pressure);
// Text: fields apart by tabs, else semicolons, else commas (as the heading line has
// them); numbers with a decimal point; lines starting with '#' are comments. At most
// kMaxMeasuredRows rows below the heading.
MeasuredData ParseMeasuredText(const std::string& text, BinVLEConstant constant = BinVLEConstant::Pressure);
// A .xls, .xlsx or .ods file: the first worksheet whose first row names x1; any other
// file is read as text: a regular file of at most kMaxMeasuredBytes.
MeasuredData ReadMeasuredFile(const std::string& path, BinVLEConstant constant = BinVLEConstant::Pressure);

}  // namespace morvath
