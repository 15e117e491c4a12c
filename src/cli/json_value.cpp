/*
 * Builds JSON values and writes them as compact text. The static helpers wrap vectors into arrays,
 * nested for rows, and Dump walks the value recursively, appending to one shared string. Strings
 * and object keys both go through JsonQuote.
 */
#include "cli/json_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace morvath::cli {

std::string JsonQuote(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

JsonValue JsonValue::Strings(const std::vector<std::string>& items) {
  Array a;
  for (const std::string& s : items) a.emplace_back(s);
  return a;
}

JsonValue JsonValue::Numbers(const std::vector<double>& items) {
  Array a;
  for (double d : items) a.emplace_back(d);
  return a;
}

JsonValue JsonValue::StringRows(const std::vector<std::vector<std::string>>& rows) {
  Array a;
  for (const auto& row : rows) a.push_back(Strings(row));
  return a;
}

JsonValue JsonValue::NumberRows(const std::vector<std::vector<double>>& rows) {
  Array a;
  for (const auto& row : rows) a.push_back(Numbers(row));
  return a;
}

std::string JsonValue::Dump() const {
  std::string out;
  DumpTo(out);
  return out;
}

void JsonValue::DumpTo(std::string& out) const {
  if (std::holds_alternative<std::nullptr_t>(value_)) {
    out += "null";
  } else if (const bool* b = std::get_if<bool>(&value_)) {
    out += *b ? "true" : "false";
  } else if (const double* d = std::get_if<double>(&value_)) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(*d)) {
      out += "null";
    } else {
      char buf[32];
      // The shortest text that reads back as the same double, independent of the locale: 3.0 gives
      // 3. No terminator is written, so the append stops at res.ptr.
      const auto res = std::to_chars(buf, buf + sizeof buf, *d);
      out.append(buf, res.ptr);
    }
  } else if (const std::string* s = std::get_if<std::string>(&value_)) {
    out += JsonQuote(*s);
  } else if (const Array* a = std::get_if<Array>(&value_)) {
    out += '[';
    for (size_t i = 0; i < a->size(); ++i) {
      if (i) out += ',';
      (*a)[i].DumpTo(out);
    }
    out += ']';
  } else if (const Object* o = std::get_if<Object>(&value_)) {
    out += '{';
    // Members are written in stored order, and repeated keys are not merged.
    for (size_t i = 0; i < o->size(); ++i) {
      if (i) out += ',';
      out += JsonQuote((*o)[i].first);
      out += ':';
      (*o)[i].second.DumpTo(out);
    }
    out += '}';
  }
}

}  // namespace morvath::cli
