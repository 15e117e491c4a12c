#pragma once
// The size of an exported picture, apart from Qt so that plain callers can set it.

namespace morvath {

inline constexpr int kMinExportSide = 16;
inline constexpr int kMaxExportSide = 20000;

struct ExportSize {
  int width = 1600;  // pixels of the PNG; SVG and PDF keep its proportions
  int height = 1200;
  int dpi = 200;  // the PNG's resolution: how large the text is against the picture
};

}  // namespace morvath
