#pragma once
// Some writers of .xlsx files use forms liborcus does not follow: relationship targets
// given as absolute part names (Target="/xl/worksheets/sheet1.xml") and texts stored
// in the cells themselves (t="inlineStr"). Such a file is rewritten in memory into the
// common forms (relative targets, a shared-string table) before liborcus reads it.
#include <optional>
#include <string>

namespace morvath {

// The rewritten file, or nothing when the file needs no rewriting or is not a zip
// file libgsf can read (liborcus then reports it).
std::optional<std::string> NormalisedXlsx(const std::string& path);

}  // namespace morvath
