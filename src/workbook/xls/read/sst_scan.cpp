/*
 * Walks the shared-string table the way a reader must and returns a refusal for a layout FreeXL
 * cannot take, or nullopt. SstChunks first collects views of the table's record payloads, so no
 * text is copied and the stream must outlive them. SharedStringProblem then moves a chunk number
 * and an offset across those views, string by string, without decoding characters. A table that
 * simply ends early is not refused here.
 */
#include "workbook/xls/read/sst_scan.h"

#include <cstdint>
#include <vector>

namespace morvath::xls {
namespace {

constexpr std::uint16_t kSstType = 0x00FC, kContinueType = 0x003C, kEofType = 0x000A;

unsigned U16(std::string_view s, size_t at) {
  return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}
std::uint32_t U32(std::string_view s, size_t at) {
  return U16(s, at) | (static_cast<std::uint32_t>(U16(s, at + 2)) << 16);
}

// The SST record's data and that of the CONTINUE records after it.
std::vector<std::string_view> SstChunks(std::string_view stream) {
  std::vector<std::string_view> chunks;
  size_t pos = 0;
  while (pos + 4 <= stream.size()) {
    const unsigned type = U16(stream, pos), len = U16(stream, pos + 2);
    // A record whose stated length runs past the stream ends the scan; chunks already gathered are
    // still checked.
    if (pos + 4 + len > stream.size()) break;
    const std::string_view data = stream.substr(pos + 4, len);
    if (!chunks.empty() && type != kContinueType) break;
    if (chunks.empty() && type == kEofType) break;
    if (type == kSstType || !chunks.empty()) chunks.push_back(data);
    pos += 4 + len;
  }
  return chunks;
}

}  // namespace

std::optional<Refusal> SharedStringProblem(std::string_view stream) {
  const std::vector<std::string_view> chunks = SstChunks(stream);
  // The payload starts with two 32-bit counts, and the second, at offset 4, is the number of
  // distinct strings.
  if (chunks.empty() || chunks[0].size() < 8) return std::nullopt;
  const std::uint32_t count = U32(chunks[0], 4);
  if (count > 1024u * 1024u)
    return Refusal{"it holds more than 1048576 different texts, more than the .xls reader takes"};

  size_t chunk = 0, off = 8;
  for (std::uint32_t i = 0; i < count; ++i) {
    // A string may end exactly where its record does; the next header then starts at byte 0 of the
    // following chunk, with no flags byte before it.
    if (off == chunks[chunk].size()) {
      if (++chunk == chunks.size()) return std::nullopt;  // what is missing, FreeXL reports itself
      off = 0;
    }
    std::string_view c = chunks[chunk];
    if (off + 3 > c.size()) return Refusal{"its shared-string table is damaged (a string header is split)"};
    size_t chars = U16(c, off);
    unsigned flags = static_cast<unsigned char>(c[off + 2]);
    off += 3;
    size_t extra = 0;
    if (flags & 0x08) {
      if (off + 2 > c.size()) return Refusal{"its shared-string table is damaged (a string header is split)"};
      // Each formatting run takes 4 bytes after the characters, so 3 runs add 12.
      extra += 4 * static_cast<size_t>(U16(c, off));
      off += 2;
    }
    if (flags & 0x04) {
      if (off + 4 > c.size()) return Refusal{"its shared-string table is damaged (a string header is split)"};
      extra += U32(c, off);
      off += 4;
    }
    int records = 1;
    for (;;) {
      const size_t size = (flags & 0x01) ? 2 : 1;
      // With 10000 one-byte characters and off = 11 in an 8224-byte chunk, take is 8213 and 1787
      // remain for the next record.
      const size_t take = std::min(chars, (chunks[chunk].size() - off) / size);
      off += take * size;
      chars -= take;
      if (chars == 0) break;
      if (++chunk == chunks.size()) return std::nullopt;
      if (++records > 2)
        return Refusal{
            "it holds a text too long for the .xls reader (it takes about 8000 characters, or 16000 of Latin-1)"};
      if (chunks[chunk].empty()) return Refusal{"its shared-string table is damaged (an empty CONTINUE record)"};
      // Characters resumed in a CONTINUE record follow a fresh flags byte, which may change their
      // width.
      flags = static_cast<unsigned char>(chunks[chunk][0]);
      off = 1;
    }
    // Trailing run and phonetic data crosses records without a flags byte, and does not count
    // towards the two-record limit.
    while (extra > 0) {
      const size_t take = std::min(extra, chunks[chunk].size() - off);
      off += take;
      extra -= take;
      if (extra == 0) break;
      if (++chunk == chunks.size()) return std::nullopt;
      off = 0;
    }
  }
  return std::nullopt;
}

}  // namespace morvath::xls
