/*
 * Two random numbers in the name make it unlikely that tests running side by side share a folder.
 */
#include "temp_folder.h"

#include <random>
#include <system_error>

namespace morvath::testing {

TempFolder::TempFolder() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("morvath-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // Errors go into ec and are dropped, since an exception leaving a destructor would end the test
  // program.
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace morvath::testing
