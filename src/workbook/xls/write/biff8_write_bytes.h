#pragma once
// Little-endian byte building for BIFF records.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace morvath::xls {

// Longest record payload in BIFF8; longer data goes on in CONTINUE records.
inline constexpr size_t kMaxRecordData = 8224;

class Bytes {
public:
  void U8(std::uint8_t v) { data_.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) {
    U8(v & 0xFF);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  void Raw(const std::string& s) { data_ += s; }
  void PatchU32(size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  size_t size() const { return data_.size(); }
  const std::string& str() const { return data_; }
  std::string& str() { return data_; }

private:
  std::string data_;
};

// Appends one record: type, payload length, payload (at most kMaxRecordData bytes).
inline void Record(Bytes& out, std::uint16_t type, const Bytes& payload) {
  out.U16(type);
  out.U16(static_cast<std::uint16_t>(payload.size()));
  out.Raw(payload.str());
}

}  // namespace morvath::xls
