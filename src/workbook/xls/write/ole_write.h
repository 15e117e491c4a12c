#pragma once
// The OLE2 compound-document container of an .xls file, written through libgsf.
#include <cstdio>
#include <string>

#include "engine/refusal.h"

namespace morvath::xls {

// Writes a compound file holding the one stream stream_name with data into file (left
// open); on a failure says why.
std::optional<Refusal> WriteCompoundFile(std::FILE* file, const std::string& file_name, const char* stream_name,
                                         const std::string& data);

}  // namespace morvath::xls
