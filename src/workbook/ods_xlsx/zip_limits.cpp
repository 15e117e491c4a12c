/*
 * Judges a zip file by its central directory alone: it finds the end record, then walks the
 * entries and adds up their declared sizes without unpacking anything. The first bound exceeded
 * ends the walk with its message.
 */
#include "workbook/ods_xlsx/zip_limits.h"

#include <cstdint>

namespace morvath {
namespace {

// Reads little-endian without a bounds check; callers make sure that the bytes lie inside d.
std::uint32_t U16(std::string_view d, size_t at) {
  return static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8);
}
std::uint32_t U32(std::string_view d, size_t at) { return U16(d, at) | (U16(d, at + 2) << 16); }

std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

std::optional<std::string> ZipBombProblem(std::string_view bytes) {
  // The end-of-central-directory record: in the last 22 bytes plus a comment of up to 64 KB.
  if (bytes.size() < 22) return "it is a damaged zip file (cut short)";
  size_t end = std::string_view::npos;
  const size_t lowest = bytes.size() > 22 + 0xFFFF ? bytes.size() - 22 - 0xFFFF : 0;
  // The loop compares before it steps down, so the body sees size - 22 first and lowest last, and
  // at can reach 0 safely.
  for (size_t at = bytes.size() - 22 + 1; at-- > lowest;)
    if (U32(bytes, at) == 0x06054B50) {
      end = at;
      break;
    }
  if (end == std::string_view::npos) return "it is a damaged zip file (no central directory)";
  const size_t entries = U16(bytes, end + 10);
  size_t at = U32(bytes, end + 16);
  if (entries > kMaxZipEntries) return "it holds more than " + std::to_string(kMaxZipEntries) + " parts";
  std::uint64_t total = 0;
  for (size_t i = 0; i < entries; ++i) {
    if (at + 46 > bytes.size() || U32(bytes, at) != 0x02014B50) return "it is a damaged zip file (central directory)";
    const std::uint64_t packed = U32(bytes, at + 20), unpacked = U32(bytes, at + 24);
    const size_t nameLength = U16(bytes, at + 28);
    const std::string name(bytes.substr(at + 46, std::min(nameLength, bytes.size() - at - 46)));
    // All ones in a size field is the ZIP64 mark for a size stored elsewhere, so it cannot be used
    // as a number.
    if (packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF) return "its part " + name + " is too large";
    // For example, 3 MB from 20 KB is refused, as 3145728 exceeds 100 * 20480 = 2048000. Parts of
    // up to 1 MB are exempt.
    if (unpacked > (1u << 20) && unpacked > kMaxZipRatio * packed)
      return "its part " + name + " unpacks to " + Megabytes(unpacked) + " from " + std::to_string(packed >> 10) +
             " KB, more than " + std::to_string(kMaxZipRatio) + " times its size (a zip bomb)";
    total += unpacked;
    if (total > kMaxZipUnpacked) return "its parts unpack to more than " + Megabytes(kMaxZipUnpacked);
    at += 46 + nameLength + U16(bytes, at + 30) + U16(bytes, at + 32);
  }
  return std::nullopt;
}

}  // namespace morvath
