// A temporary file in the target's folder (so that the rename cannot cross file systems),
// written, synced and renamed over the target.
#include "tools/common/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace taglines::tools {

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  struct stat existing {};
  const bool exists = lstat(path.c_str(), &existing) == 0;
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string hidden = ".";  // appended, not "." + name, which GCC 12 misreads (-Wrestrict)
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string temporary = (folder / hidden).string();
  const int file = mkstemp(temporary.data());
  if (file < 0) throw std::runtime_error(folder.string() + ": " + std::strerror(errno));

  // mkstemp gives 0600; a replaced file keeps its mode, a new one gets the umask's.
  mode_t mode = existing.st_mode & 07777;
  if (!exists || !S_ISREG(existing.st_mode)) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int error = fchmod(file, mode) == 0 ? 0 : errno;
  for (size_t at = 0; error == 0 && at < bytes.size();) {
    const ssize_t wrote = write(file, bytes.data() + at, bytes.size() - at);
    if (wrote > 0) {
      at += static_cast<size_t>(wrote);
    } else if (wrote == 0 || errno != EINTR) {
      error = wrote == 0 ? EIO : errno;
    }
  }
  if (error == 0 && fsync(file) != 0) error = errno;
  if (close(file) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    throw std::runtime_error(path + ": " + std::strerror(error));
  }
}

}  // namespace taglines::tools
