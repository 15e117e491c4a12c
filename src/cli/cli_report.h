#pragma once
// What a calculation gives the command line to print: the window's caption, the
// condition lines, the message list, the grid texts, and the unformatted numbers.
#include <ostream>
#include <string>
#include <vector>

#include "calculators/grid_model.h"
#include "cli/json_value.h"

namespace morvath::cli {

// A titled table printed after the grid in text output (a distillation's sampled run).
struct TextSection {
  std::vector<std::string> lines;  // printed before the table
  std::vector<std::vector<std::string>> table;
  int leftAlignedCols = 0;
};

struct CliReport {
  std::string caption;
  std::vector<std::string> conditions;
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> grid;
  int leftAlignedCols = 0;  // the name column of the standard grid
  std::vector<TextSection> sections;
  JsonValue numbers;
  // Everything was computed and captured in full.
  bool complete = true;
  // Further members of the JSON object, after "numbers".
  JsonValue::Object extraJson;
};

// The texts of every cell of a grid, row by row.
std::vector<std::vector<std::string>> GridRows(const GridModel& grid);

// Columns padded to their widest cell and two blanks apart; the first
// leftAlignedCols columns are aligned left, the others right.
void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows, int leftAlignedCols);

void WriteText(std::ostream& out, const CliReport& report);
void WriteJson(std::ostream& out, const CliReport& report);

}  // namespace morvath::cli
