// The path is first resolved to the plain file it names, so that a link is written through
// and never replaced by a copy; the new contents go into a temporary file in that file's
// folder (a rename cannot cross file systems), are synced, and take the file's name in one
// step: rename() to replace, renameat2(RENAME_NOREPLACE) or link() to create, which fail when
// the name was taken meanwhile. Signals that end a tool wait while the temporary file exists,
// so that a Ctrl+C leaves no stray file behind.
#include "tools/common/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace taglines::tools {

namespace {

// The file a write replaces or creates.
struct Target {
  std::string path;  // with every link followed
  bool exists = false;
  struct stat status {};
};

std::runtime_error Failure(const std::string& path, const std::string& why) {
  return std::runtime_error(path + ": " + why);
}

std::runtime_error Failure(const std::string& path, int error) {
  return Failure(path, std::strerror(error));
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// The plain file `path` names, followed through its links; throws for anything that a new
// file must not take the place of.
Target Resolve(const std::string& path) {
  Target target{path};
  if (lstat(path.c_str(), &target.status) != 0) {
    if (errno == ENOENT) return target;
    throw Failure(path, errno);
  }
  if (S_ISLNK(target.status.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
      if (errno == ENOENT) throw Failure(path, "is a broken symbolic link");
      if (errno == ELOOP) throw Failure(path, "is a loop of symbolic links");
      throw Failure(path, errno);
    }
    target.path = resolved.get();
    if (stat(target.path.c_str(), &target.status) != 0) throw Failure(path, errno);
  }
  target.exists = true;
  if (!S_ISREG(target.status.st_mode)) {
    throw Failure(path,
                  "is " + KindOf(target.status.st_mode) + ", not a plain file; left as it is");
  }
  // Every other name of the file would keep the old contents: refused, not split.
  if (target.status.st_nlink > 1) {
    throw Failure(path, "has " + std::to_string(target.status.st_nlink) +
                            " names (hard links), which a new file would part; left as it is");
  }
  return target;
}

// Gives the new file the old one's owner, group and mode, or a new file's mode. The owner
// first: changing it clears the set-user-ID and set-group-ID bits.
int TakeOwnerAndMode(int file, const Target& target) {
  if (!target.exists) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(file, 0666 & ~mask) == 0 ? 0 : errno;
  }
  const struct stat& old = target.status;
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
      fchown(file, old.st_uid, old.st_gid) != 0) {
    return errno;
  }
  return fchmod(file, old.st_mode & 07777) == 0 ? 0 : errno;
}

int WriteAll(int file, std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t wrote = write(file, bytes.data() + at, bytes.size() - at);
    if (wrote > 0) {
      at += static_cast<size_t>(wrote);
    } else if (wrote == 0) {
      return EIO;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Gives `temporary` the name `path`: replacing what is there, or only while nothing is.
int TakeName(const std::string& temporary, const std::string& path, ExistingFile existing) {
  if (existing == ExistingFile::Replace)
    return rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
#ifdef __EMSCRIPTEN__
  // The browser's file system has no links and belongs to this one program: nothing can come
  // between the look and the rename.
  struct stat seen {};
  if (lstat(path.c_str(), &seen) == 0) return EEXIST;
  return rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
#else
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // File systems without RENAME_NOREPLACE still refuse to link a name that exists.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (link(temporary.c_str(), path.c_str()) != 0) return errno;
  unlink(temporary.c_str());
  return 0;
#endif
}

// Holds back the signals that end a tool for as long as it lives, and has a write past the
// file size limit fail with EFBIG rather than end the process by SIGXFSZ: either would leave
// the temporary file behind.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &mask_before_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &size_limit_before_);
  }
  ~SignalsHeld() {
    sigaction(SIGXFSZ, &size_limit_before_, nullptr);
    sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t mask_before_;
  struct sigaction size_limit_before_ {};
};

// The folder a new file is made in, after the rename: synced, so that the new name lasts.
void SyncFolder(const std::string& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);  // the file's contents are synced already; this only makes the name durable
  close(handle);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes, ExistingFile existing) {
  if (path.empty()) throw std::runtime_error("an empty file name");
  const Target target = Resolve(path);
  if (target.exists && existing == ExistingFile::Refuse) {
    throw FileExistsError(path + ": exists already");
  }
  const std::filesystem::path file_path(target.path);
  const std::string folder = file_path.has_parent_path() ? file_path.parent_path().string() : ".";
  std::string hidden = ".";  // appended, not "." + name, which GCC 12 misreads (-Wrestrict)
  hidden += file_path.filename().string();
  hidden += ".XXXXXX";
  std::string temporary = (std::filesystem::path(folder) / hidden).string();

  const SignalsHeld held;
  const int file = mkstemp(temporary.data());
  if (file < 0)
    throw Failure(path, "cannot make a file in " + folder + ": " + std::strerror(errno));
  int error = TakeOwnerAndMode(file, target);
  if (error == EPERM) {
    close(file);
    unlink(temporary.c_str());
    throw Failure(path,
                  "belongs to another user or group, which a new file cannot keep; left "
                  "as it is");
  }
  if (error == 0) error = WriteAll(file, bytes);
  if (error == 0 && fsync(file) != 0) error = errno;
  if (close(file) != 0 && error == 0) error = errno;
  if (error == 0) error = TakeName(temporary, target.path, existing);
  if (error != 0) {
    unlink(temporary.c_str());
    if (error == EEXIST) throw FileExistsError(path + ": exists already");
    throw Failure(path, error);
  }
  SyncFolder(folder);
}

void RemoveStaleOutput(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(path.c_str());
}

}  // namespace taglines::tools
