// Scratch folders made with mkdtemp, so that tests running side by side never share one.
#include "platform/host/sim/scratch_directory.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace taglines::sim {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "taglines-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // A test may have taken away permissions to show a failure; they must not stop the clean-up.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

}  // namespace taglines::sim
