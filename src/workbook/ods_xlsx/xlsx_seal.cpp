#include "workbook/ods_xlsx/xlsx_seal.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include "workbook/ods_xlsx/orcus_compat.h"
#include "workbook/shown_number.h"

namespace morvath {
namespace {

constexpr std::string_view kSealTag = "Morvath-seal ";
constexpr size_t kEndRecord = 22;  // the zip's end of central directory, without its comment
constexpr size_t kDigestChars = 64;

class Digest {
public:
  Digest() : sum_(g_checksum_new(G_CHECKSUM_SHA256)) {}
  ~Digest() { g_checksum_free(sum_); }
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;
  void Add(std::string_view bytes) {
    g_checksum_update(sum_, reinterpret_cast<const guchar*>(bytes.data()), static_cast<gssize>(bytes.size()));
  }
  std::string Hex() const { return g_checksum_get_string(sum_); }

private:
  GChecksum* sum_;
};

// Fields gathered for a digest, each of fixed size or after its length.
class Fields {
public:
  void Number(std::uint64_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void Text(const std::string& text) {
    Number(text.size());
    bytes_ += text;
  }
  std::string_view Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

private:
  std::string bytes_;
};

// A number as the file holds it: libxlsxwriter writes 16 significant digits.
double StoredNumber(double v) {
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 16);
  double back = v;
  std::from_chars(text, written.ptr, back);
  return back;
}

CellValue ShownOrNumber(double v, const std::string& code) {
  if (code.empty()) return CellValue::Number(v);
  const auto shown = ShowWithFormat(v, code);
  return shown && ShownNumberFormat(*shown) == code ? CellValue::ShownNumber(v, *shown) : CellValue::Number(v);
}

CellValue AsStored(const CellValue& cell) {
  if (cell.isNumber()) return CellValue::Number(StoredNumber(cell.number()));
  if (cell.isShownNumber()) return ShownOrNumber(StoredNumber(cell.number()), ShownNumberFormat(cell.text()));
  return cell;
}

std::string ModelDigest(const Workbook& book, bool stored) {
  Digest d;
  Fields f;
  f.Number(static_cast<std::uint64_t>(book.Count()));
  for (int s = 1; s <= book.Count(); ++s) {
    const Worksheet& sheet = book.ByPosition(s);
    f.Text(sheet.Name());
    f.Number(sheet.UsedCells().size());
    for (const auto& [at, value] : sheet.UsedCells()) {
      const CellValue cell = stored ? AsStored(value) : value;
      f.Number(static_cast<std::uint64_t>(at.first) << 32 | static_cast<std::uint32_t>(at.second));
      f.Number(static_cast<std::uint64_t>(cell.kind()));
      double number = cell.number();
      std::uint64_t bits = 0;
      std::memcpy(&bits, &number, sizeof bits);
      f.Number(cell.isNumber() || cell.isShownNumber() ? bits : 0);
      f.Text(cell.isText() ? cell.text() : std::string());
    }
    d.Add(f.Bytes());
    f.Clear();
  }
  d.Add(f.Bytes());
  return d.Hex();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text of XML character data or an attribute value as libxlsxwriter escapes it:
// the five entities, character references and _xHHHH_ for control characters.
std::optional<std::string> Unescape(std::string_view xml) {
  std::string out;
  out.reserve(xml.size());
  for (size_t i = 0; i < xml.size();) {
    unsigned code = 0;
    size_t used = 0;
    if (xml[i] == '&') {
      const size_t end = xml.find(';', i);
      if (end == std::string_view::npos) return std::nullopt;
      const std::string_view name = xml.substr(i + 1, end - i - 1);
      static constexpr std::pair<std::string_view, char> kEntities[] = {{"amp", '&'},
                                                                        {"lt", '<'},
                                                                        {"gt", '>'},
                                                                        {"quot", '"'},
                                                                        {"apos", '\''}};
      bool known = false;
      for (const auto& [entity, c] : kEntities)
        if (name == entity) {
          out += c;
          known = true;
        }
      if (!known) return std::nullopt;
      i = end + 1;
      continue;
    }
    if (xml.compare(i, 2, "_x") == 0 && i + 7 <= xml.size() && xml[i + 6] == '_' &&
        std::from_chars(xml.data() + i + 2, xml.data() + i + 6, code, 16).ptr == xml.data() + i + 6 && code < 0x20) {
      out += static_cast<char>(code);
      used = 7;
    } else {
      out += xml[i];
      used = 1;
    }
    i += used;
  }
  return out;
}

std::string_view Text(const ZipParts& parts, const std::string& name) {
  const auto it = parts.find(name);
  if (it == parts.end()) return {};
  return {reinterpret_cast<const char*>(it->second.data()), it->second.size()};
}

// The value of attribute name in the tag starting at xml[at], up to its '>'.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t begin = at + key.size(), end = tag.find('"', begin);
  if (end == std::string_view::npos) return std::nullopt;
  return tag.substr(begin, end - begin);
}

template <typename Each>
bool ForEachTag(std::string_view xml, std::string_view open, Each each) {
  for (size_t at = 0; (at = xml.find(open, at)) != std::string_view::npos;) {
    const size_t end = xml.find('>', at);
    if (end == std::string_view::npos) return false;
    if (!each(xml.substr(at, end - at + 1), end + 1)) return false;
    at = end + 1;
  }
  return true;
}

template <typename T>
bool Number(std::string_view text, T& value) {
  return std::from_chars(text.data(), text.data() + text.size(), value).ptr == text.data() + text.size() &&
         !text.empty();
}

// The workbook in the parts libxlsxwriter wrote for it; nothing where they hold
// anything it does not write.
std::optional<Workbook> ParseOwnParts(const std::string& path, const ZipParts& parts) {
  std::vector<std::string> names;
  bool ok = ForEachTag(Text(parts, "xl/workbook.xml"), "<sheet ", [&](std::string_view tag, size_t) {
    const auto name = Attribute(tag, "name");
    const auto text = name ? Unescape(*name) : std::nullopt;
    if (text) names.push_back(*text);
    return text.has_value();
  });
  std::vector<std::string> strings;
  const std::string_view sst = Text(parts, "xl/sharedStrings.xml");
  ok = ok && ForEachTag(sst, "<si>", [&](std::string_view, size_t after) {
         const size_t tagEnd = sst.find('>', after), end = sst.find("</t></si>", after);
         if (sst.compare(after, 2, "<t") != 0 || tagEnd == std::string_view::npos || end == std::string_view::npos)
           return false;
         const auto text = Unescape(sst.substr(tagEnd + 1, end - tagEnd - 1));
         if (text) strings.push_back(*text);
         return text.has_value();
       });
  const std::string_view styles = Text(parts, "xl/styles.xml");
  std::map<int, std::string> formats;
  ok = ok && ForEachTag(styles, "<numFmt ", [&](std::string_view tag, size_t) {
         int id = 0;
         const auto idText = Attribute(tag, "numFmtId"), code = Attribute(tag, "formatCode");
         const auto text = code ? Unescape(*code) : std::nullopt;
         if (idText && Number(*idText, id) && text) formats[id] = *text;
         return text.has_value();
       });
  std::vector<std::string> cellFormats;  // by cell format index: its number format code
  const size_t cellXfs = styles.find("<cellXfs ");
  ok = ok && cellXfs != std::string_view::npos;
  if (ok) {
    const std::string_view xfs = styles.substr(cellXfs, styles.find("</cellXfs>", cellXfs) - cellXfs);
    ok = ForEachTag(xfs, "<xf ", [&](std::string_view tag, size_t) {
      int id = 0;
      const auto idText = Attribute(tag, "numFmtId");
      if (!idText || !Number(*idText, id)) return false;
      cellFormats.push_back(formats.count(id) ? formats[id] : std::string());
      return true;
    });
  }
  if (!ok || names.empty()) return std::nullopt;

  std::vector<Worksheet> sheets;
  try {
    for (size_t s = 0; s < names.size() && ok; ++s) {
      Worksheet& ws = sheets.emplace_back(names[s]);
      const std::string_view xml = Text(parts, "xl/worksheets/sheet" + std::to_string(s + 1) + ".xml");
      ok = !xml.empty() && ForEachTag(xml, "<c ", [&](std::string_view tag, size_t after) {
        const auto ref = Attribute(tag, "r");
        const auto type = Attribute(tag, "t");
        const auto style = Attribute(tag, "s");
        const size_t end = xml.find("</v></c>", after);
        if (!ref || xml.compare(after, 3, "<v>") != 0 || end == std::string_view::npos) return false;
        const std::string_view v = xml.substr(after + 3, end - after - 3);
        const auto at = XlsxCellAt(*ref);
        if (!at) return false;
        const auto [row, col] = *at;
        if (type) {
          size_t index = 0;
          if (*type != "s" || !Number(v, index) || index >= strings.size()) return false;
          ws.SetCell(row, col, CellValue::Text(strings[index]));
          return true;
        }
        double number = 0;
        size_t format = 0;
        if (!Number(v, number) || (style && (!Number(*style, format) || format >= cellFormats.size()))) return false;
        ws.SetCell(row, col, ShownOrNumber(number, style ? cellFormats[format] : std::string()));
        return true;
      });
    }
  } catch (const WorkbookError&) {
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return Workbook::FromSheets(path, std::move(sheets));
}

}  // namespace

std::optional<std::pair<int, int>> XlsxCellAt(std::string_view ref) {
  int col = 0, row = 0;
  size_t i = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && col <= kMaxCols; ++i) col = col * 26 + (ref[i] - 'A' + 1);
  if (i == 0 || !Number(ref.substr(i), row)) return std::nullopt;
  return std::pair{row, col};
}

std::optional<ZipParts> ReadZipParts(const std::string& path) {
  try {
    orcus::zip_archive_stream_fd stream(path.c_str());
    orcus::zip_archive archive(&stream);
    archive.load();
    ZipParts parts;
    for (size_t i = 0; i < archive.get_file_entry_count(); ++i) {
      const std::string name(archive.get_file_entry_name(i));
      if (name == "docProps/core.xml") continue;
      std::vector<unsigned char> data;
      if (!orcus_compat::ReadEntry(archive, name, data)) return std::nullopt;
      parts.emplace(name, std::move(data));
    }
    return parts;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Refusal> SealXlsxFile(const Workbook& book, const std::string& file) {
  std::string bytes = ReadBytes(file);
  // libxlsxwriter ends the file with an end record without a comment; any other end is
  // left unsealed.
  if (bytes.size() < kEndRecord || bytes.compare(bytes.size() - kEndRecord, 4, "PK\x05\x06") != 0 ||
      bytes.compare(bytes.size() - 2, 2, std::string(2, '\0')) != 0)
    return std::nullopt;
  Digest d;
  d.Add(std::string_view(bytes).substr(0, bytes.size() - 2));
  const std::string comment = std::string(kSealTag) + d.Hex() + " " + ModelDigest(book, true);
  std::string tail = {static_cast<char>(comment.size() & 0xFF), static_cast<char>(comment.size() >> 8)};
  tail += comment;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Refusal{std::strerror(errno)};
  const auto at = static_cast<off_t>(bytes.size() - 2);
  const bool written = ::pwrite(fd, tail.data(), tail.size(), at) == static_cast<ssize_t>(tail.size());
  const int error = errno;
  ::close(fd);
  if (!written) return Refusal{std::strerror(error)};
  return std::nullopt;
}

std::optional<Workbook> ReadSealedXlsx(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  const size_t sealed = kEndRecord + kSealTag.size() + 2 * kDigestChars + 1;
  if (bytes.size() < sealed) return std::nullopt;
  const size_t end = bytes.size() - sealed;
  const std::string_view comment = std::string_view(bytes).substr(end + kEndRecord);
  if (bytes.compare(end, 4, "PK\x05\x06") != 0 || comment.substr(0, kSealTag.size()) != kSealTag ||
      static_cast<size_t>(static_cast<unsigned char>(bytes[end + 20])) +
              256 * static_cast<size_t>(static_cast<unsigned char>(bytes[end + 21])) !=
          comment.size())
    return std::nullopt;
  Digest d;
  d.Add(std::string_view(bytes).substr(0, end + kEndRecord - 2));
  if (d.Hex() != comment.substr(kSealTag.size(), kDigestChars)) return std::nullopt;
  const auto parts = ReadZipParts(path);
  if (!parts) return std::nullopt;
  std::optional<Workbook> book = ParseOwnParts(path, *parts);
  if (!book || ModelDigest(*book, false) != comment.substr(kSealTag.size() + kDigestChars + 1)) return std::nullopt;
  return book;
}

}  // namespace morvath
