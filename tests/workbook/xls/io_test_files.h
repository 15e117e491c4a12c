/*
 * Gives each file test an empty folder of its own, reads and writes whole files as raw bytes, and
 * compares two workbooks, reporting the first difference. A test usually takes its folder once,
 * writes files there, and compares what Attach reads back with what it saved. ScratchFolder
 * empties the folder on every call, so a second call in the same test wipes the files already
 * written.
 */
#pragma once
// Scratch folder for the file tests, one per test, under the build tree; and small
// helpers to write and compare files.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "workbook/workbook.h"

namespace morvath::testing {

// Must be called while a test is running, since current_test_info() is null otherwise and is
// dereferenced here.
inline std::filesystem::path ScratchFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterized tests have slashes in their names, which would otherwise turn into nested
  // folders.
  for (char& c : name)
    if (c == '/') c = '_';
  const auto folder = std::filesystem::path(MORVATH_IO_TEST_DIR) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Comparing bit patterns is stricter than ==: 0.0 and -0.0 differ, while a NaN equals a NaN with
// the same bits.
inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Same worksheets in the same order with the same names and cells; numbers to the bit.
inline ::testing::AssertionResult SameWorkbook(const Workbook& want, const Workbook& got) {
  if (want.Count() != got.Count())
    return ::testing::AssertionFailure() << "worksheets: " << want.Count() << " vs " << got.Count();
  for (int s = 1; s <= want.Count(); ++s) {
    const Worksheet& a = want.ByPosition(s);
    const Worksheet& b = got.ByPosition(s);
    if (a.Name() != b.Name())
      return ::testing::AssertionFailure() << "name '" << a.Name() << "' vs '" << b.Name() << "'";
    if (a.UsedCells().size() != b.UsedCells().size())
      return ::testing::AssertionFailure()
             << a.Name() << ": " << a.UsedCells().size() << " vs " << b.UsedCells().size() << " cells";
    // Only the first iterator is checked against its end; the equal sizes established above keep
    // the second one in range.
    for (auto ia = a.UsedCells().begin(), ib = b.UsedCells().begin(); ia != a.UsedCells().end(); ++ia, ++ib) {
      const auto& [ka, va] = *ia;
      const auto& [kb, vb] = *ib;
      // The kinds are compared first, so number() or text() is read only when both cells hold the
      // same kind.
      const bool same = ka == kb && va.kind() == vb.kind() &&
                        (va.isNumber() ? Bits(va.number()) == Bits(vb.number()) : va.text() == vb.text());
      if (!same)
        return ::testing::AssertionFailure() << a.Name() << " cell (" << ka.first << ", " << ka.second << ") differs";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace morvath::testing
