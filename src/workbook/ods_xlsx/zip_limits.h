#pragma once
// Bounds for reading a zip workbook (.xlsx, .ods), checked from its central directory
// before any part is unpacked, so that a zip bomb is refused at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvath {

inline constexpr std::uint64_t kMaxZipUnpacked = 256ull << 20;  // all parts together
inline constexpr std::uint64_t kMaxZipRatio = 100;              // unpacked : packed, for parts over 1 MB
inline constexpr size_t kMaxZipEntries = 10000;
// Cells of a zip workbook, all worksheets together.
inline constexpr size_t kMaxZipCells = 2'000'000;

// Why the zip file's parts must not be unpacked, or nothing when they may.
std::optional<std::string> ZipBombProblem(std::string_view bytes);

}  // namespace morvath
