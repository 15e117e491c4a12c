/*
 * Builds a three-sheet workbook in memory and saves it to the given path: compound data, UNIFAC
 * subgroup counts and NRTL parameters. Compounds are tied together across the sheets by name, so a
 * row left out of one sheet makes a compound that is known but incomplete. The tests that read it
 * rely on these gaps and on the order of the rows.
 */
#include "test_database.h"

#include <string>
#include <vector>

#include "workbook/workbook.h"

namespace morvath::clitest {
namespace {

// Column 1 holds the name, so values[0] goes into column 2, under "MolWt".
void Row(Worksheet& sheet, int row, const std::string& name, const std::vector<double>& values) {
  sheet.SetCell(row, 1, CellValue::Text(name));
  for (size_t c = 0; c < values.size(); ++c) sheet.SetCell(row, 2 + static_cast<int>(c), CellValue::Number(values[c]));
}

}  // namespace

void WriteTestDatabase(const std::string& path) {
  Workbook book = Workbook::Create();
  book.SetName(1, "Cmpd Data");
  Worksheet& cmpd = book.ByPosition(1);
  const char* headings[] = {"Name", "MolWt", "Density", "AntA", "AntB", "AntC", "AntTmin", "AntTmax"};
  for (int c = 0; c < 8; ++c) cmpd.SetCell(1, c + 1, CellValue::Text(headings[c]));
  // Values of data/compounds/cmpd-data.tsv.
  Row(cmpd, 2, "Water", {18.015, 0.9982, 7.990737, 1687.537, 230.17, 0.05, 200.05});
  Row(cmpd, 3, "Ethanol", {46.069, 0.7893, 8.211847, 1648.22, 230.918, 3.35, 96.39});
  // Ethanol's figures again, so the absent UNIFAC row is all that sets it apart.
  Row(cmpd, 4, "Mystery", {46.069, 0.7893, 8.211847, 1648.22, 230.918, 3.35, 96.39});
  // The zero density is what counts as missing data.
  Row(cmpd, 5, "Hollow", {46.069, 0, 8.211847, 1648.22, 230.918, 3.35, 96.39});

  Worksheet& unifac = book.AddAfter(1);
  book.SetName(2, "UNIFAC");
  unifac.SetCell(1, 1, CellValue::Text("Subgroup"));
  unifac.SetCell(2, 1, CellValue::Text("Name"));
  // Subgroup k is in column k + 1, so the counts below in columns 2, 3, 16 and 18 belong to
  // subgroups 1, 2, 15 and 17.
  for (int k = 1; k <= 17; ++k) unifac.SetCell(1, k + 1, CellValue::Number(k));
  unifac.SetCell(3, 1, CellValue::Text("Water"));
  unifac.SetCell(3, 18, CellValue::Number(1));  // H2O
  unifac.SetCell(4, 1, CellValue::Text("Ethanol"));
  unifac.SetCell(4, 2, CellValue::Number(1));   // CH3
  unifac.SetCell(4, 3, CellValue::Number(1));   // CH2
  unifac.SetCell(4, 16, CellValue::Number(1));  // OH
  unifac.SetCell(5, 1, CellValue::Text("Hollow"));
  unifac.SetCell(5, 18, CellValue::Number(1));

  Worksheet& nrtl = book.AddAfter(2);
  book.SetName(3, "NRTL");
  const char* nrtlHeadings[] = {"A", "B", "bAB", "bBA", "alpha"};
  for (int c = 0; c < 5; ++c) nrtl.SetCell(1, c + 1, CellValue::Text(nrtlHeadings[c]));
  nrtl.SetCell(2, 1, CellValue::Text("Ethanol"));
  nrtl.SetCell(2, 2, CellValue::Text("Water"));
  nrtl.SetCell(2, 3, CellValue::Number(-57.9601));
  nrtl.SetCell(2, 4, CellValue::Number(1241.7396));
  nrtl.SetCell(2, 5, CellValue::Number(0.2937));
  book.SaveAs(path);
}

}  // namespace morvath::clitest
