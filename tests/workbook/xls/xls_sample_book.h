#pragma once
// A workbook with every kind of cell the writer must keep: names with blanks and
// non-Latin-1 letters, Latin-1 and UTF-16 texts, texts long and many enough to run
// the shared-string table over several CONTINUE records, numbers that need all 64
// bits, gaps, an empty worksheet and the last cell of the grid.
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "workbook/workbook.h"

namespace morvath::testing {

inline const std::vector<double>& HardNumbers() {
  static const std::vector<double> v = {0.1,
                                        -0.0,
                                        0.0,
                                        1e308,
                                        -1e308,
                                        DBL_MAX,
                                        DBL_MIN,
                                        4.9406564584124654e-324,
                                        2.2250738585072009e-308,
                                        1.0 / 3.0,
                                        M_PI,
                                        -2.5,
                                        1.0,
                                        123456789012345678.0,
                                        9007199254740993.0 /* rounds to 2^53 */,
                                        0.30000000000000004,
                                        1e-300,
                                        536870911.0,
                                        536870912.0,
                                        -536870912.0,
                                        100.25,
                                        7.990737};
  return v;
}

inline std::string Repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

inline Workbook SampleWorkbook() {
  Workbook book = Workbook::Create();
  book.SetName(1, "1");
  Worksheet& first = book.ByPosition(1);
  first.SetCell(1, 1, CellValue::Text("Vapor Pressure - UNIFAC"));
  first.SetCell(2, 1, CellValue::Text("Temperature = 25. C"));
  first.SetCell(3, 2, CellValue::Text("caf\xC3\xA9 \xC3\xBF"));                  // Latin-1 letters
  first.SetCell(3, 3, CellValue::Text("\xCE\x94 \xCE\xB1\xCE\xB2\xCE\xB3"));     // Greek
  first.SetCell(3, 4, CellValue::Text("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"));  // CJK
  first.SetCell(3, 5, CellValue::Text("\xF0\x9F\x98\x80 smile"));                // beyond the BMP
  first.SetCell(3, 6, CellValue::Text(" leading and trailing blanks "));
  first.SetCell(3, 7, CellValue::Text("tab\there\nnew line"));
  first.SetCell(3, 8, CellValue::Text("Vapor Pressure - UNIFAC"));  // shared with A1
  for (size_t i = 0; i < HardNumbers().size(); ++i)
    first.SetCell(5 + static_cast<int>(i), 1 + static_cast<int>(i % 3) * 2, CellValue::Number(HardNumbers()[i]));
  first.SetCell(40, 26, CellValue::Number(-0.0));

  Worksheet& second = book.AddAfter(1);
  book.SetName(2, " 2");
  // Texts longer than one record, as long as FreeXL takes them (two records).
  second.SetCell(1, 1, CellValue::Text(Repeat("abcdefghij", 1644)));
  second.SetCell(2, 1, CellValue::Text(Repeat("\xD0\xB6", 8221)));
  second.SetCell(3, 1, CellValue::Text(Repeat("y", 9000)));
  for (int i = 0; i < 3000; ++i) {
    // Lengths 1 to 37, every third one wide, so that splits fall everywhere.
    std::string t = std::to_string(i) + Repeat(i % 3 == 0 ? "\xCF\x80" : "e", i % 37);
    second.SetCell(10 + i / 10, 1 + i % 10, CellValue::Text(t));
  }

  Worksheet& third = book.AddAfter(2);
  book.SetName(3, "\xCE\xA9mega \xE2\x98\x83 sheet");
  std::vector<std::vector<double>> block(3000, std::vector<double>(30));
  for (int r = 0; r < 3000; ++r)
    for (int c = 0; c < 30; ++c) block[r][c] = (r * 30 + c) * 0.001 - 7.0 / (c + 1);
  third.SetRange(2, 2, block);
  third.SetCell(kMaxRows, kMaxCols, CellValue::Text("last cell"));
  third.SetCell(kMaxRows, 1, CellValue::Number(65536));

  book.AddAfter(3);
  book.SetName(4, "empty");
  return book;
}

}  // namespace morvath::testing
