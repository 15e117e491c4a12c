#include "workbook/xls/read/own_reader.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "workbook/shown_number.h"
#include "workbook/workbook_utf.h"
#include "workbook/xls/write/biff8_write.h"

namespace morvath::xls {
namespace {

struct Unref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};

struct RawRecord {
  std::uint16_t type;
  std::string_view data;
};

std::uint16_t U16(std::string_view d, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8));
}
std::uint32_t U32(std::string_view d, size_t at) {
  return U16(d, at) | (static_cast<std::uint32_t>(U16(d, at + 2)) << 16);
}
double F64(std::string_view d, size_t at) {
  double v;
  std::memcpy(&v, d.data() + at, 8);
  return v;
}

std::optional<std::vector<RawRecord>> SplitRecords(std::string_view stream) {
  std::vector<RawRecord> records;
  size_t at = 0;
  while (at + 4 <= stream.size()) {
    const std::uint16_t type = U16(stream, at), size = U16(stream, at + 2);
    if (at + 4 + size > stream.size()) return std::nullopt;
    records.push_back({type, stream.substr(at + 4, size)});
    at += 4 + size;
  }
  if (at != stream.size()) return std::nullopt;
  return records;
}

// What other programs put into a workbook that Morvath's writer never does.
const std::map<std::uint16_t, const char*>& Features() {
  static const std::map<std::uint16_t, const char*> kFeatures = {
      {0x0006, "formulas"},
      {0x0406, "formulas"},
      {0x04BC, "formulas"},
      {0x0221, "formulas"},
      {0x0205, "booleans or error values"},
      {0x00E5, "merged cells"},
      {0x007D, "column widths"},
      {0x01B8, "hyperlinks"},
      {0x001C, "comments"},
      {0x0018, "named ranges"},
      {0x01B0, "conditional formats"},
      {0x01BE, "data validation"},
      {0x0012, "protection"},
      {0x002F, "a password"},
  };
  return kFeatures;
}

bool IsDateFormatCode(const std::string& code) {
  bool quoted = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"')
      quoted = !quoted;
    else if (c == '\\')
      ++i;
    else if (c == '[') {
      while (i < code.size() && code[i] != ']') ++i;
    } else if (!quoted && std::strchr("dDmMyYhHsS", c))
      return true;
  }
  return false;
}

// What the stream holds that Morvath's writer never writes.
std::set<std::string> FeaturesOf(const std::vector<RawRecord>& records) {
  std::set<std::string> found;
  std::map<std::uint16_t, std::string> codes;  // FORMAT index -> code
  std::vector<std::uint16_t> xfFormats;        // XF index -> FORMAT index
  bool inGlobals = true;
  for (const RawRecord& r : records) {
    if (r.type == kEof) inGlobals = false;
    if (r.type == 0x0012 && r.data.size() >= 2 && U16(r.data, 0) == 0) continue;  // PROTECT off
    if (const auto f = Features().find(r.type); f != Features().end()) found.insert(f->second);
    if (r.type == kFormat && r.data.size() >= 5) {
      const std::uint16_t n = U16(r.data, 2);
      std::string code;
      const bool wide = r.data[4] & 1;
      for (size_t i = 0; i < n && 5 + (i + 1) * (wide ? 2 : 1) <= r.data.size(); ++i)
        code += static_cast<char>(wide ? U16(r.data, 5 + 2 * i) : static_cast<unsigned char>(r.data[5 + i]));
      codes[U16(r.data, 0)] = code;
    }
    if (r.type == kXf && r.data.size() >= 4 && inGlobals) xfFormats.push_back(U16(r.data, 2));
    const bool cell = r.type == kNumber || r.type == 0x027E || r.type == 0x00FD || r.type == 0x0204 || r.type == 0x0201;
    if (cell && r.data.size() >= 6) {
      const std::uint16_t xf = U16(r.data, 4);
      const std::uint16_t format = xf < xfFormats.size() ? xfFormats[xf] : 0;
      const bool date = (format >= 14 && format <= 22) || (format >= 45 && format <= 47) ||
                        (codes.count(format) && IsDateFormatCode(codes[format]));
      if (date)
        found.insert("dates");
      else if (xf != kCellXf && (xf < kFirstOwnXf || format < kFirstOwnFormat))
        found.insert("cell formats");
    }
    if (r.type == 0x00BD || r.type == 0x00BE) found.insert("cell formats");
  }
  return found;
}

std::string Refusal(std::set<std::string> found, const std::string& otherParts) {
  if (!otherParts.empty()) found.insert("parts Morvath does not write (" + otherParts + ")");
  if (found.empty()) return "it holds records that Morvath does not write (another program wrote or changed it)";
  std::string list;
  size_t i = 0;
  for (const std::string& f : found) list += (i++ == 0 ? "" : i == found.size() ? " and " : ", ") + f;
  return "it holds " + list + ", which Morvath cannot keep";
}

// The shared strings of an SST record and its CONTINUE records.
class SstReader {
public:
  explicit SstReader(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}
  bool Byte(std::uint8_t& v) {
    while (part_ < parts_.size() && at_ == parts_[part_].size()) {
      ++part_;
      at_ = 0;
    }
    if (part_ >= parts_.size()) return false;
    v = static_cast<std::uint8_t>(parts_[part_][at_++]);
    return true;
  }
  bool AtPartEnd() const { return part_ < parts_.size() && at_ == parts_[part_].size(); }
  bool Next() {
    if (part_ + 1 >= parts_.size()) return false;
    ++part_;
    at_ = 0;
    return true;
  }
  bool Short(std::uint16_t& v) {
    std::uint8_t a, b;
    if (!Byte(a) || !Byte(b)) return false;
    v = static_cast<std::uint16_t>(a | (b << 8));
    return true;
  }
  bool Long(std::uint32_t& v) {
    std::uint16_t a, b;
    if (!Short(a) || !Short(b)) return false;
    v = a | (static_cast<std::uint32_t>(b) << 16);
    return true;
  }
  // A string; false for a damaged one or rich text and extended strings (never ours).
  bool String(std::string& out) {
    std::uint16_t count;
    std::uint8_t flags;
    if (!Short(count) || !Byte(flags) || (flags & 0x0C)) return false;
    std::u16string text;
    while (text.size() < count) {
      if (AtPartEnd()) {
        if (!Next() || !Byte(flags)) return false;
      }
      if (flags & 1) {
        std::uint16_t ch;
        if (!Short(ch)) return false;
        text.push_back(ch);
      } else {
        std::uint8_t ch;
        if (!Byte(ch)) return false;
        text.push_back(ch);
      }
    }
    out = Utf16ToUtf8(text);
    return true;
  }

private:
  std::vector<std::string_view> parts_;
  size_t part_ = 0, at_ = 0;
};

std::optional<std::string> ReadStream(const std::string& path, std::string& refusal, std::string& others) {
  static std::once_flag init;
  std::call_once(init, [] { gsf_init(); });
  GError* error = nullptr;
  std::unique_ptr<GsfInput, Unref> input(gsf_input_stdio_new(path.c_str(), &error));
  if (error) g_error_free(error);
  error = nullptr;
  if (!input) return refusal = "it cannot be read", std::nullopt;
  std::unique_ptr<GsfInfile, Unref> ole(gsf_infile_msole_new(input.get(), &error));
  if (error) g_error_free(error);
  if (!ole) return refusal = "it is not an .xls workbook", std::nullopt;
  for (int i = 0; i < gsf_infile_num_children(ole.get()); ++i) {
    const char* name = gsf_infile_name_by_index(ole.get(), i);
    if (name && std::strcmp(name, "Workbook") == 0) continue;
    std::string shown;
    for (const char* c = name ? name : ""; *c; ++c)
      shown += static_cast<unsigned char>(*c) < 0x20 ? "" : std::string(1, *c);
    others += (others.empty() ? "" : ", ") + shown;
  }
  std::unique_ptr<GsfInput, Unref> workbook(gsf_infile_child_by_name(ole.get(), "Workbook"));
  if (!workbook) return refusal = "it holds no Excel 97 workbook stream", std::nullopt;
  const gsf_off_t size = gsf_input_size(workbook.get());
  if (size < 0 || size > (gsf_off_t{1} << 32))
    return refusal = "its workbook stream has an impossible size", std::nullopt;
  std::string stream(static_cast<size_t>(size), '\0');
  if (size > 0 && !gsf_input_read(workbook.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(stream.data())))
    return refusal = "its workbook stream is damaged", std::nullopt;
  return stream;
}

// The model the records describe, read the way Morvath's writer lays them out; nothing
// when they do not follow that layout.
std::optional<Workbook> ModelOf(const std::string& path, const std::vector<RawRecord>& records) {
  std::map<std::uint16_t, std::string> codes;
  std::vector<std::uint16_t> xfFormats;
  std::vector<std::string> names, strings;
  size_t i = 0;
  if (records.empty() || records[0].type != kBof) return std::nullopt;
  for (++i; i < records.size() && records[i].type != kEof; ++i) {
    const RawRecord& r = records[i];
    if (r.type == kFormat) {
      if (r.data.size() < 5 || (r.data[4] & 1)) return std::nullopt;
      const std::uint16_t n = U16(r.data, 2);
      if (r.data.size() != 5u + n) return std::nullopt;
      codes[U16(r.data, 0)] = std::string(r.data.substr(5, n));
    } else if (r.type == kXf) {
      if (r.data.size() < 4) return std::nullopt;
      xfFormats.push_back(U16(r.data, 2));
    } else if (r.type == kBoundSheet) {
      if (r.data.size() < 8) return std::nullopt;
      const size_t n = static_cast<unsigned char>(r.data[6]);
      const bool wide = r.data[7] & 1;
      if (r.data.size() != 8 + n * (wide ? 2 : 1)) return std::nullopt;
      std::u16string name;
      for (size_t k = 0; k < n; ++k)
        name.push_back(wide ? U16(r.data, 8 + 2 * k) : static_cast<unsigned char>(r.data[8 + k]));
      names.push_back(Utf16ToUtf8(name));
    } else if (r.type == kSst) {
      std::vector<std::string_view> parts{r.data};
      while (i + 1 < records.size() && records[i + 1].type == kContinue) parts.push_back(records[++i].data);
      SstReader sst(std::move(parts));
      std::uint32_t uses, count;
      if (!sst.Long(uses) || !sst.Long(count)) return std::nullopt;
      for (std::uint32_t k = 0; k < count; ++k) {
        std::string s;
        if (!sst.String(s)) return std::nullopt;
        strings.push_back(std::move(s));
      }
    }
  }
  std::vector<Worksheet> sheets;
  for (++i; i < records.size(); ++i) {
    if (records[i].type != kBof || sheets.size() == names.size()) return std::nullopt;
    Worksheet& sheet = sheets.emplace_back(names[sheets.size()]);
    for (++i; i < records.size() && records[i].type != kEof; ++i) {
      const RawRecord& r = records[i];
      if (r.type == kDimensions || r.type == kWindow2) continue;
      if (r.data.size() < 6) return std::nullopt;
      const int row = U16(r.data, 0) + 1, col = U16(r.data, 2) + 1;
      const std::uint16_t xf = U16(r.data, 4);
      CellValue value;
      if (r.type == kNumber && r.data.size() == 14) {
        const double v = F64(r.data, 6);
        if (xf == kCellXf) {
          value = CellValue::Number(v);
        } else {
          if (xf >= xfFormats.size() || !codes.count(xfFormats[xf])) return std::nullopt;
          const auto shown = ShowWithFormat(v, codes[xfFormats[xf]]);
          if (!shown) return std::nullopt;
          value = CellValue::ShownNumber(v, *shown);
        }
      } else if (r.type == kLabelSst && r.data.size() == 10 && xf == kCellXf) {
        const std::uint32_t index = U32(r.data, 6);
        if (index >= strings.size()) return std::nullopt;
        value = CellValue::Text(strings[index]);
      } else {
        return std::nullopt;
      }
      try {
        sheet.SetCell(row, col, std::move(value));
      } catch (const WorkbookError&) {
        return std::nullopt;
      }
    }
    if (i >= records.size()) return std::nullopt;
  }
  if (sheets.empty() || sheets.size() != names.size()) return std::nullopt;
  return Workbook::FromSheets(path, std::move(sheets));
}

}  // namespace

OwnXlsRead ReadOwnXls(const std::string& path) {
  OwnXlsRead result;
  std::string others;
  const auto stream = ReadStream(path, result.refusal, others);
  if (!stream) return result;
  const auto records = SplitRecords(*stream);
  if (!records) {
    result.refusal = "its workbook stream is damaged";
    return result;
  }
  std::optional<Workbook> book = others.empty() ? ModelOf(path, *records) : std::nullopt;
  if (book) {
    try {
      if (Biff8WorkbookStream(*book) == *stream) {
        result.book = std::move(book);
        return result;
      }
    } catch (const WorkbookError&) {
    }
  }
  result.refusal = Refusal(FeaturesOf(*records), others);
  return result;
}

}  // namespace morvath::xls
