#pragma once
// Tab-separated tables with one header line, as the compound sources are kept.
#include <string>
#include <vector>

namespace morvath {

struct TsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // each as long as the header

  // Index of a header field; throws std::runtime_error when absent.
  size_t Column(const std::string& name) const;
};

// Reads the file; blank lines are skipped, a carriage return before the line end is
// dropped. Throws std::runtime_error naming the file and line when the file cannot be
// read or a row has a different number of fields than the header.
TsvTable ReadTsv(const std::string& path);

// The whole field as a decimal number; throws std::runtime_error otherwise.
double ParseNumberField(const std::string& field, const std::string& where);

}  // namespace morvath
