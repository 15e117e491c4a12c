#pragma once
// Measured vapour-liquid equilibrium points of a binary: x1, y1 (mole fractions of
// compound 1 in the liquid and the vapour) and T (degrees Celsius), read from a CSV or
// tab-separated text file or from a worksheet of a .xls, .xlsx or .ods workbook.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cell_table.h"

namespace morvath {

class MeasuredDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A quantity left empty in the file is NaN; x1 is always given.
struct MeasuredPoint {
  double x1 = 0;
  double y1 = 0;
  double temperature = 0;
};

struct MeasuredData {
  std::vector<MeasuredPoint> points;
};

// The first row names the columns: "x1", "y1" and "T" (letter case ignored, any order,
// other columns ignored; y1 or T may be missing). Every further row that is not empty
// is a point; x1 and y1 lie in [0, 1], T above -273.15. Throws MeasuredDataError with
// the row and the column of the first fault.
MeasuredData MeasuredFromTable(const CellTable& table);
// Text: fields apart by tabs, else semicolons, else commas (as the heading line has
// them); numbers with a decimal point; lines starting with '#' are comments.
MeasuredData ParseMeasuredText(const std::string& text);
// A .xls, .xlsx or .ods file: the first worksheet whose first row names x1; any other
// file is read as text.
MeasuredData ReadMeasuredFile(const std::string& path);

}  // namespace morvath
