#pragma once
// A worksheet block as plain values: the engine reads the database tables through
// this type without knowing where they came from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvath {

class CellValue {
public:
  // ShownNumber: a number stored with the text it is shown as (a capture's text of a
  // number); it reads as that text, so isText() holds for it too.
  enum class Kind : std::uint8_t { Empty, Number, Text, ShownNumber };

  CellValue() = default;
  static CellValue Number(double v) {
    CellValue c;
    c.kind_ = Kind::Number;
    c.number_ = v;
    return c;
  }
  static CellValue Text(std::string t) {
    CellValue c;
    c.kind_ = Kind::Text;
    c.text_ = std::move(t);
    return c;
  }
  static CellValue ShownNumber(double v, std::string shown) {
    CellValue c;
    c.kind_ = Kind::ShownNumber;
    c.number_ = v;
    c.text_ = std::move(shown);
    return c;
  }

  Kind kind() const { return kind_; }
  bool isEmpty() const { return kind_ == Kind::Empty; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isText() const { return kind_ == Kind::Text || kind_ == Kind::ShownNumber; }
  bool isShownNumber() const { return kind_ == Kind::ShownNumber; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }

  bool operator==(const CellValue& o) const {
    if (kind_ != o.kind_) return false;
    if (kind_ == Kind::Number) return number_ == o.number_;
    if (kind_ == Kind::Text) return text_ == o.text_;
    if (kind_ == Kind::ShownNumber) return number_ == o.number_ && text_ == o.text_;
    return true;
  }

private:
  Kind kind_ = Kind::Empty;
  double number_ = 0.0;
  std::string text_;
};

// Rows 1..rows(), columns 1..cols(), row first. Reading outside the block gives an
// empty cell, as a spreadsheet does.
class CellTable {
public:
  CellTable() = default;
  CellTable(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool empty() const { return rows_ == 0 || cols_ == 0; }

  const CellValue& operator()(int r, int c) const {
    static const CellValue kEmpty;
    if (r < 1 || c < 1 || r > rows_ || c > cols_) return kEmpty;
    return cells_[index(r, c)];
  }
  // Precondition: 1 <= r <= rows(), 1 <= c <= cols().
  CellValue& at(int r, int c) { return cells_[index(r, c)]; }

private:
  size_t index(int r, int c) const { return static_cast<size_t>(r - 1) * cols_ + (c - 1); }
  int rows_ = 0;
  int cols_ = 0;
  std::vector<CellValue> cells_;
};

// A cell read as a double: empty gives 0, a number itself, a text only when the whole
// text (blanks around it allowed) is a decimal number within the range of a double.
// Anything else has no value.
std::optional<double> CellAsDouble(const CellValue& cell);

// True when the cell is a text equal to name, exactly (letter case included).
inline bool CellEqualsName(const CellValue& cell, std::string_view name) {
  return cell.isText() && cell.text() == name;
}

}  // namespace morvath
