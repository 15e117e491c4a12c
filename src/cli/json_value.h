#pragma once
// A small JSON document model for the command line's --format json output.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace morvath::cli {

class JsonValue {
public:
  using Array = std::vector<JsonValue>;
  // Keys keep the order they were added in.
  using Object = std::vector<std::pair<std::string, JsonValue>>;

  JsonValue() = default;  // null
  JsonValue(bool b) : value_(b) {}
  JsonValue(double d) : value_(d) {}
  JsonValue(int i) : value_(static_cast<double>(i)) {}
  JsonValue(std::string s) : value_(std::move(s)) {}
  JsonValue(const char* s) : value_(std::string(s)) {}
  JsonValue(Array a) : value_(std::move(a)) {}
  JsonValue(Object o) : value_(std::move(o)) {}

  static JsonValue Strings(const std::vector<std::string>& items);
  static JsonValue Numbers(const std::vector<double>& items);
  static JsonValue StringRows(const std::vector<std::vector<std::string>>& rows);
  static JsonValue NumberRows(const std::vector<std::vector<double>>& rows);

  // Compact text; numbers in their shortest exact form, non-finite numbers as null.
  std::string Dump() const;

private:
  void DumpTo(std::string& out) const;
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_ = nullptr;
};

// A JSON string literal of text (UTF-8 kept as it is; controls, quotes and
// backslashes escaped).
std::string JsonQuote(const std::string& text);

}  // namespace morvath::cli
