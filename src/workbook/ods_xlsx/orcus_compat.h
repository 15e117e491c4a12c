#pragma once
// What differs between the liborcus releases Morvath builds with: 0.17 (Debian 12) and
// 0.18 (Debian 13). MORVATH_ORCUS_API is the minor version, set by CMake.
#include <orcus/format_detection.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/zip_archive.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace morvath::orcus_compat {

inline orcus::format_t Detect(std::string_view bytes) {
#if MORVATH_ORCUS_API >= 18
  return orcus::detect(bytes);
#else
  return orcus::detect(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
#endif
}

// The unpacked bytes of one part; false when it cannot be read.
inline bool ReadEntry(const orcus::zip_archive& archive, std::string_view name, std::vector<unsigned char>& data) {
#if MORVATH_ORCUS_API >= 18
  data = archive.read_file_entry(name);  // throws where 0.17 returned false
  return true;
#else
  return archive.read_file_entry(name, data);
#endif
}

// The number format code of a cell format; empty where it has none. 0.17 refers to the
// format by its identifier in the file, 0.18 by its place in the styles' store.
inline std::string NumberFormatCode(const orcus::spreadsheet::styles& styles,
                                    const orcus::spreadsheet::cell_format_t& format) {
#if MORVATH_ORCUS_API >= 18
  if (format.number_format >= styles.get_number_format_count()) return {};
  const orcus::spreadsheet::number_format_t* nf = styles.get_number_format(format.number_format);
  return nf && nf->format_string ? std::string(*nf->format_string) : std::string();
#else
  std::string code;
  for (std::size_t i = 0; i < styles.get_number_format_count(); ++i) {
    const orcus::spreadsheet::number_format_t* nf = styles.get_number_format(i);
    if (nf && nf->identifier == format.number_format) code = std::string(nf->format_string);
  }
  return code;
#endif
}

// The sheet interface with the row and column formats 0.18 added, which Morvath does
// not read.
class ImportSheet : public orcus::spreadsheet::iface::import_sheet {
public:
#if MORVATH_ORCUS_API >= 18
  void set_column_format(orcus::spreadsheet::col_t, orcus::spreadsheet::col_t, std::size_t) override {}
  void set_row_format(orcus::spreadsheet::row_t, std::size_t) override {}
#endif
};

}  // namespace morvath::orcus_compat
