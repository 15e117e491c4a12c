// The shared-string table. A string may run over into CONTINUE records: its count and
// option byte stay together with at least its first character, characters are never
// split, and each CONTINUE that carries on a string opens with the option byte again.
// FreeXL reads a string over at most two records, so a string that would cover three
// from where it falls starts a new record when it then covers only two.
#include <algorithm>

#include "workbook/xls/write/biff8_write.h"

namespace morvath::xls {
namespace {

class RecordChain {
public:
  RecordChain(Bytes& out, std::uint16_t first_type) : out_(out), type_(first_type) {}

  size_t Room() const { return kMaxRecordData - data_.size(); }
  Bytes& Data() { return data_; }
  // Stream position of the next byte and its offset from the start of its record.
  size_t StreamPos() const { return out_.size() + 4 + data_.size(); }
  size_t RecordOffset() const { return 4 + data_.size(); }

  void Next() {
    Record(out_, type_, data_);
    data_ = Bytes();
    type_ = kContinue;
  }
  void Finish() { Record(out_, type_, data_); }

private:
  Bytes& out_;
  std::uint16_t type_;
  Bytes data_;
};

struct Bucket {
  std::uint32_t stream_pos;
  std::uint16_t record_offset;
};

}  // namespace

void AppendSharedStrings(Bytes& out, const SharedStrings& strings) {
  const size_t count = strings.texts.size();
  // EXTSST: one bucket per group of strings, at most 128 buckets as Excel writes it.
  const size_t per_bucket = std::max<size_t>(8, count / 128 + 1);
  std::vector<Bucket> buckets;

  RecordChain chain(out, kSst);
  chain.Data().U32(strings.uses);
  chain.Data().U32(static_cast<std::uint32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const std::u16string& text = strings.texts[i];
    const bool narrow = FitsInEightBits(text);
    const size_t char_size = narrow ? 1 : 2;
    // Characters two records take when the string starts with room bytes left.
    const auto two_records = [&](size_t room) { return (room - 3) / char_size + (kMaxRecordData - 1) / char_size; };
    if (chain.Room() < 3 + char_size ||
        (text.size() > two_records(chain.Room()) && text.size() <= two_records(kMaxRecordData)))
      chain.Next();
    if (i % per_bucket == 0)
      buckets.push_back(
          {static_cast<std::uint32_t>(chain.StreamPos()), static_cast<std::uint16_t>(chain.RecordOffset())});
    chain.Data().U16(static_cast<std::uint16_t>(text.size()));
    chain.Data().U8(narrow ? 0x00 : 0x01);
    size_t done = 0;
    for (;;) {
      const size_t n = std::min(text.size() - done, chain.Room() / char_size);
      for (size_t k = done; k < done + n; ++k) {
        if (narrow)
          chain.Data().U8(static_cast<std::uint8_t>(text[k]));
        else
          chain.Data().U16(text[k]);
      }
      done += n;
      if (done == text.size()) break;
      chain.Next();
      chain.Data().U8(narrow ? 0x00 : 0x01);
    }
  }
  chain.Finish();

  Bytes ext;
  ext.U16(static_cast<std::uint16_t>(per_bucket));
  for (const Bucket& b : buckets) {
    ext.U32(b.stream_pos);
    ext.U16(b.record_offset);
    ext.U16(0);
  }
  Record(out, kExtSst, ext);
}

}  // namespace morvath::xls
