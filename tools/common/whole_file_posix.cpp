// The system calls of a whole-file write on POSIX: links followed with realpath(), the new file
// made by mkstemp() and given the old one's owner and mode, its name taken by rename() to
// replace, renameat2(RENAME_NOREPLACE) or link() to create, which fail when the name was taken
// meanwhile; the ending signals blocked while the new file exists.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tools/common/file_system.h"
#include "tools/common/whole_file.h"

namespace taglines::tools {

namespace system {
namespace {

std::runtime_error Failure(const std::string& path, int error) {
  return system::Failure(path, std::strerror(error));
}

Outcome Failed(int error) {
  return {Outcome::Failed, std::strerror(error)};
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Gives the new file the old one's owner, group and mode, or a new file's mode. The owner
// first: changing it clears the set-user-ID and set-group-ID bits.
int TakeOwnerAndMode(int file, const Target& target) {
  if (!target.exists) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(file, 0666 & ~mask) == 0 ? 0 : errno;
  }
  if ((target.owner != geteuid() || target.group != getegid()) &&
      fchown(file, target.owner, target.group) != 0) {
    return errno;
  }
  return fchmod(file, static_cast<mode_t>(target.mode & 07777)) == 0 ? 0 : errno;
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

}  // namespace

// The plain file `path` names, followed through its links.
Target Resolve(const std::string& path) {
  Target target{path};
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return target;
    throw Failure(path, errno);
  }
  if (S_ISLNK(status.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
      if (errno == ENOENT) throw system::Failure(path, "is a broken symbolic link");
      if (errno == ELOOP) throw system::Failure(path, "is a loop of symbolic links");
      throw Failure(path, errno);
    }
    target.path = resolved.get();
    if (stat(target.path.c_str(), &status) != 0) throw Failure(path, errno);
  }
  target.exists = true;
  if (!S_ISREG(status.st_mode)) {
    throw system::Failure(path,
                          "is " + KindOf(status.st_mode) + ", not a plain file; left as it is");
  }
  // Every other name of the file would keep the old contents: refused, not split.
  if (status.st_nlink > 1) {
    throw system::Failure(path, "has " + std::to_string(status.st_nlink) +
                                    " names (hard links), which a new file would part; left as "
                                    "it is");
  }
  target.mode = status.st_mode;
  target.owner = status.st_uid;
  target.group = status.st_gid;
  return target;
}

NewFile MakeNewFile(std::string pattern, const std::string& folder, const std::string& for_path) {
  const int file = mkstemp(pattern.data());
  if (file < 0) {
    throw system::Failure(for_path,
                          "cannot make a file in " + folder + ": " + std::strerror(errno));
  }
  return {pattern, file};
}

Outcome Fill(NewFile& file, const Target& target, std::string_view bytes) {
  const int handle = static_cast<int>(file.handle);
  int error = TakeOwnerAndMode(handle, target);
  if (error == EPERM) {
    close(handle);
    return {Outcome::OwnerRefused, {}};
  }
  if (error == 0) error = WriteAll(handle, bytes);
  if (error == 0 && fsync(handle) != 0) error = errno;
  if (close(handle) != 0 && error == 0) error = errno;
  return error == 0 ? Outcome{} : Failed(error);
}

Outcome TakeName(const NewFile& file, const Target& target, ExistingFile existing) {
  const char* from = file.path.c_str();
  const char* to = target.path.c_str();
  if (existing == ExistingFile::Replace) return rename(from, to) == 0 ? Outcome{} : Failed(errno);
#ifdef __EMSCRIPTEN__
  // The browser's file system has no links and belongs to this one program: nothing can come
  // between the look and the rename.
  struct stat seen {};
  if (lstat(to, &seen) == 0) return {Outcome::Exists, {}};
  return rename(from, to) == 0 ? Outcome{} : Failed(errno);
#else
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return {};
  // File systems without RENAME_NOREPLACE still refuse to link a name that exists.
  if (errno != EINVAL && errno != ENOSYS) {
    return errno == EEXIST ? Outcome{Outcome::Exists, {}} : Failed(errno);
  }
  if (link(from, to) != 0) return errno == EEXIST ? Outcome{Outcome::Exists, {}} : Failed(errno);
  unlink(from);
  return {};
#endif
}

void Discard(const NewFile& file) {
  unlink(file.path.c_str());
}

void SyncFolder(const std::string& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);  // the file's contents are synced already; this only makes the name durable
  close(handle);
}

// The ending signals blocked, and a write past the file size limit made to fail with EFBIG
// rather than end the process by SIGXFSZ.
struct EndingHeld::Saved {
  sigset_t mask_before;
  struct sigaction size_limit_before {};
};

EndingHeld::EndingHeld() : saved_(std::make_unique<Saved>()) {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &saved_->mask_before);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &saved_->size_limit_before);
}

EndingHeld::~EndingHeld() {
  sigaction(SIGXFSZ, &saved_->size_limit_before, nullptr);
  sigprocmask(SIG_SETMASK, &saved_->mask_before, nullptr);
}

}  // namespace system

void RemoveStaleOutput(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(path.c_str());
}

}  // namespace taglines::tools
