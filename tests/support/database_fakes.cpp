/*
 * Builds workbooks from literal rows: MakeDatabase adds the headings and tagged blocks, MakeBook
 * lays out the sheets and PutRows fills their cells.
 */
#include "database_fakes.h"

namespace morvath::testing {

void PutRows(Worksheet& sheet, const Rows& rows, int firstRow) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      sheet.SetCell(firstRow + static_cast<int>(r), static_cast<int>(c) + 1, rows[r][c].value);
}

Workbook MakeBook(const std::vector<std::pair<std::string, Rows>>& sheets) {
  Workbook book = Workbook::Create();
  for (size_t i = 0; i < sheets.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    // The first sheet is only renamed, as a created workbook already has it. Each later one goes
    // after its predecessor, which keeps the given order.
    if (i > 0) book.AddAfter(position - 1);
    book.SetName(position, sheets[i].first);
    PutRows(book.ByPosition(position), sheets[i].second);
  }
  return book;
}

Workbook MakeDatabase(const Rows& compounds, const std::string& tag) {
  Rows cmpd = {{"Name", "MolWt", "Density", "AntA", "AntB", "AntC", "AntTmin", "AntTmax"}};
  cmpd.insert(cmpd.end(), compounds.begin(), compounds.end());
  return MakeBook({{"Cmpd Data", cmpd}, {"UNIFAC", {{"UNIFAC", tag.c_str()}}}, {"NRTL", {{"NRTL", tag.c_str()}}}});
}

}  // namespace morvath::testing
