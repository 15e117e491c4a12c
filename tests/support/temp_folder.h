#pragma once
// A fresh, empty folder under the system's temporary folder, removed with the object.
#include <filesystem>
#include <string>

namespace morvath::testing {

class TempFolder {
public:
  TempFolder();
  // Removes the folder even where a test took away its write access.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

}  // namespace morvath::testing
