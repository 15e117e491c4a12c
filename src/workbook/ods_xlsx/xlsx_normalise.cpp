/*
 * Unpacks an .xlsx zip into a map from part name to content, edits the XML as plain text and packs
 * the map into a new zip in memory. NormalisedXlsx drives the steps: Collect fills the map,
 * FixTargets rewrites relationship parts, MoveInlineTexts moves cell texts into one list, and that
 * list is appended to the shared-string table before Zip runs. The edits search for exact
 * spellings, so an attribute written in another way stays as it is. Nothing is returned when no
 * edit was made or when unpacking or packing failed.
 */
#include "workbook/ods_xlsx/xlsx_normalise.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "workbook/ods_xlsx/zip_limits.h"

namespace morvath {
namespace {

struct Unref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, Unref>;

using Parts = std::map<std::string, std::string>;  // part name -> content

// Walks the folders depth first. total is shared by the whole recursion, so the bound holds for
// the sum of the parts and not for each folder.
bool Collect(GsfInfile* dir, const std::string& prefix, Parts& parts, std::uint64_t& total) {
  for (int i = 0; i < gsf_infile_num_children(dir); ++i) {
    const char* name = gsf_infile_name_by_index(dir, i);
    GsfPtr<GsfInput> child(gsf_infile_child_by_index(dir, i));
    if (!child || !name) return false;
    const std::string full = prefix + name;
    // In libgsf a zip member is an infile even when it is a plain file; only its negative child
    // count then tells it from a folder.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
      if (!Collect(GSF_INFILE(child.get()), full + "/", parts, total)) return false;
      continue;
    }
    const gsf_off_t size = gsf_input_size(child.get());
    total += static_cast<std::uint64_t>(size < 0 ? 0 : size);
    // Checked before the buffer is allocated, so a part that goes over the bound costs no memory.
    if (size < 0 || total > kMaxZipUnpacked) return false;
    std::string data(static_cast<size_t>(size), '\0');
    if (size > 0 && !gsf_input_read(child.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(data.data())))
      return false;
    parts.emplace(full, std::move(data));
  }
  return true;
}

// The folder whose parts a relationship part describes: "xl/" for
// "xl/_rels/workbook.xml.rels", "" for "_rels/.rels".
std::string SourceFolder(const std::string& rels) {
  const size_t at = rels.rfind("_rels/");
  return at == std::string::npos ? std::string() : rels.substr(0, at);
}

// target (an absolute part name without its "/") as seen from folder.
std::string Relative(const std::string& folder, const std::string& target) {
  // From "xl/", "xl/worksheets/sheet1.xml" becomes "worksheets/sheet1.xml", while
  // "docProps/app.xml" lies outside and gets one "../" per folder level: "../docProps/app.xml".
  if (target.compare(0, folder.size(), folder) == 0) return target.substr(folder.size());
  std::string up;
  for (char c : folder)
    if (c == '/') up += "../";
  return up + target;
}

bool FixTargets(const std::string& name, std::string& xml) {
  const std::string folder = SourceFolder(name);
  bool changed = false;
  for (size_t at = 0; (at = xml.find("Target=\"/", at)) != std::string::npos;) {
    // begin is the "/" itself, 8 characters into the match, and end is the closing quote, which
    // stays.
    const size_t begin = at + 8, end = xml.find('"', begin + 1);
    if (end == std::string::npos) break;
    xml.replace(begin, end - begin, Relative(folder, xml.substr(begin + 1, end - begin - 1)));
    changed = true;
    at = begin;
  }
  return changed;
}

// Each inline-text cell becomes a shared-string cell; its texts go to strings.
bool MoveInlineTexts(std::string& xml, std::vector<std::string>& strings, size_t first) {
  bool changed = false;
  for (size_t at = 0; (at = xml.find("t=\"inlineStr\"", at)) != std::string::npos;) {
    const size_t open = xml.rfind("<c ", at), close = xml.find('>', at);
    if (open == std::string::npos || close == std::string::npos || xml[close - 1] == '/') {
      at += 13;
      continue;
    }
    const size_t end = xml.find("</c>", close);
    if (end == std::string::npos) break;
    const std::string inner = xml.substr(close + 1, end - close - 1);
    // The texts of all runs in the cell are joined and their formatting is dropped. They stay
    // XML-escaped, so they can go into the table unchanged.
    std::string text;
    for (size_t t = 0; (t = inner.find("<t", t)) != std::string::npos;) {
      // Other element names can begin with "<t" too, so the next character must be ">" or a space.
      if (t + 2 < inner.size() && inner[t + 2] != '>' && inner[t + 2] != ' ') {
        t += 2;
        continue;
      }
      const size_t from = inner.find('>', t), to = inner.find("</t>", t);
      if (from == std::string::npos || to == std::string::npos) break;
      if (inner[from - 1] != '/') text += inner.substr(from + 1, to - from - 1);
      t = to + 4;
    }
    // The index is taken before push_back: with first = 5 and two texts already moved, this cell
    // gets 7.
    const std::string cell = "<v>" + std::to_string(first + strings.size()) + "</v>";
    strings.push_back(std::move(text));
    // The content is replaced before the attribute, because shortening the attribute first would
    // shift close and end.
    xml.replace(close + 1, end - close - 1, cell);
    xml.replace(at, 13, "t=\"s\"");
    changed = true;
    // The attribute shrank from 13 to 5 characters, so close now points 8 past the tag's end. The
    // new content has at least 8 characters, so the search still resumes inside this cell.
    at = close;
  }
  return changed;
}

size_t CountStrings(const std::string& sst) {
  size_t n = 0;
  for (size_t at = 0; (at = sst.find("<si", at)) != std::string::npos; at += 3)
    if (at + 3 < sst.size() && (sst[at + 3] == '>' || sst[at + 3] == ' ')) ++n;
  return n;
}

std::optional<std::string> Zip(const Parts& parts) {
  GsfPtr<GsfOutput> sink(gsf_output_memory_new());
  GError* error = nullptr;
  GsfPtr<GsfOutfile> zip(gsf_outfile_zip_new(sink.get(), &error));
  if (error) g_error_free(error);
  if (!zip) return std::nullopt;
  // Each folder is made once and kept under its full path. The map sorts "xl" before
  // "xl/worksheets", so walking it backwards reaches inner folders first.
  std::map<std::string, GsfPtr<GsfOutfile>> folders;
  bool ok = true;
  for (const auto& [name, data] : parts) {
    GsfOutfile* parent = zip.get();
    size_t start = 0;
    for (size_t slash; (slash = name.find('/', start)) != std::string::npos; start = slash + 1) {
      const std::string folder = name.substr(0, slash);
      auto& made = folders[folder];
      if (!made)
        made.reset(GSF_OUTFILE(gsf_outfile_new_child(parent, name.substr(start, slash - start).c_str(), TRUE)));
      if (!made) return std::nullopt;
      parent = made.get();
    }
    GsfPtr<GsfOutput> part(gsf_outfile_new_child(parent, name.substr(start).c_str(), FALSE));
    ok = ok && part && gsf_output_write(part.get(), data.size(), reinterpret_cast<const guint8*>(data.data())) &&
         gsf_output_close(part.get());
  }
  // Folders close before the file, the deepest first.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    ok = gsf_output_close(GSF_OUTPUT(it->second.get())) && ok;
  // Closing the zip writes its central directory, so the bytes in sink are complete only after
  // this.
  ok = gsf_output_close(GSF_OUTPUT(zip.get())) && ok;
  if (!ok) return std::nullopt;
  const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(gsf_output_size(sink.get())));
}

}  // namespace

std::optional<std::string> NormalisedXlsx(const std::string& path) {
  static std::once_flag init;
  std::call_once(init, [] { gsf_init(); });
  GError* error = nullptr;
  GsfPtr<GsfInput> input(gsf_input_stdio_new(path.c_str(), &error));
  if (error) g_error_free(error);
  // A GError pointer must be null again before it is passed to another call.
  error = nullptr;
  if (!input) return std::nullopt;
  GsfPtr<GsfInfile> zip(gsf_infile_zip_new(input.get(), &error));
  if (error) g_error_free(error);
  if (!zip) return std::nullopt;
  Parts parts;
  std::uint64_t total = 0;
  if (!Collect(zip.get(), "", parts, total)) return std::nullopt;

  bool changed = false;
  // FixTargets stands left of || so that it runs for each .rels part even once changed is true.
  for (auto& [name, data] : parts)
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".rels") == 0) changed = FixTargets(name, data) || changed;

  const std::string sstName = "xl/sharedStrings.xml";
  const auto sst = parts.find(sstName);
  const size_t first = sst == parts.end() ? 0 : CountStrings(sst->second);
  std::vector<std::string> strings;
  // One list serves all worksheets, so the indexes run on from sheet to sheet, after the entries
  // the table already has.
  for (auto& [name, data] : parts)
    if (name.compare(0, 14, "xl/worksheets/") == 0) MoveInlineTexts(data, strings, first);
  if (!strings.empty()) {
    std::string items;
    for (const std::string& s : strings) items += "<si><t xml:space=\"preserve\">" + s + "</t></si>";
    if (sst != parts.end()) {
      const size_t end = sst->second.rfind("</sst>");
      // The cells already refer to the new indexes, so without a place for the entries the whole
      // rewrite is given up.
      if (end == std::string::npos) return std::nullopt;
      sst->second.insert(end, items);
    } else {
      parts[sstName] =
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
          items + "</sst>";
      // A new table must be made known twice: as a relationship of the workbook part and as a
      // content type.
      auto rels = parts.find("xl/_rels/workbook.xml.rels");
      auto types = parts.find("[Content_Types].xml");
      if (rels == parts.end() || types == parts.end()) return std::nullopt;
      const size_t relsEnd = rels->second.rfind("</Relationships>");
      const size_t typesEnd = types->second.rfind("</Types>");
      if (relsEnd == std::string::npos || typesEnd == std::string::npos) return std::nullopt;
      rels->second.insert(relsEnd,
                          "<Relationship Id=\"rIdSharedStrings0\" Type=\"http://schemas.openxmlformats.org/"
                          "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
      types->second.insert(typesEnd,
                           "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                           "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
    }
    changed = true;
  }
  if (!changed) return std::nullopt;
  return Zip(parts);
}

}  // namespace morvath
