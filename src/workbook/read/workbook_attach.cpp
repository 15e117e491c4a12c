// Attach: checks that the path is a readable file and tells the format by its first
// bytes (OLE2 compound file: .xls; zip: .xlsx or .ods by its parts), whatever the
// file's extension. The readers run in a child process: FreeXL, for one, crashes on
// some damaged files.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "workbook/read/isolated_read.h"
#include "workbook/read/workbook_readers.h"
#include "workbook/workbook.h"

namespace morvath {

Workbook Workbook::Attach(const std::string& path) {
  if (path.empty()) throw CannotOpenWorkbook(path, "no file name was given");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw CannotOpenWorkbook(path, "the file does not exist");
    throw CannotOpenWorkbook(path, std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) throw CannotOpenWorkbook(path, "it is a folder, not a file");
  if (!S_ISREG(st.st_mode)) throw CannotOpenWorkbook(path, "it is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CannotOpenWorkbook(path, std::string("the file cannot be read (") + std::strerror(errno) + ")");
  if (st.st_size == 0) throw CannotOpenWorkbook(path, "the file is empty");

  char head[8] = {};
  in.read(head, sizeof head);
  const std::string_view magic(head, static_cast<size_t>(in.gcount()));
  static constexpr char kOle2[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  if (magic == std::string_view(kOle2, 8)) {
    // An OLE2 file is an .xls workbook, or an encrypted .xlsx, or another Office file.
    return ReadInChildProcess(path, [&] { return ReadCompoundFileWorkbook(path); });
  }
  if (magic.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
    in.clear();
    in.seekg(0);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // liborcus's format detection reads past its buffer on some damaged zip files, so
    // it runs in the child with the reader.
    return ReadInChildProcess(path, [&] { return ReadZipFileWorkbook(path, bytes); });
  }
  throw CannotOpenWorkbook(path, "it is not a workbook (.xls, .xlsx or .ods)");
}

}  // namespace morvath
