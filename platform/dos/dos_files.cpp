// DOS file handles on the host's files. DOS knows no read permission and no case in names,
// so a name is matched without regard to case, and a file that nobody may read is refused
// for everyone, root included, as the DOS attribute rules would have it.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_fault.h"
#include "platform/dos/dos_host_files.h"
#include "platform/dos/dos_served_handles.h"
#include "platform/machine/machine.h"

namespace {

// DOS gives handles 0..4 to its standard devices; files start at 5.
constexpr uint16_t kFirstFileHandle = 5;
constexpr size_t kMaxFileHandles = 20;

std::array<int, kMaxFileHandles> open_files = [] {
  std::array<int, kMaxFileHandles> files{};
  files.fill(-1);
  return files;
}();

machine::DosReadFault read_fault;

uint16_t DosErrorFromErrno(int error, uint16_t fallback) {
  switch (error) {
    case ENOENT:
      return DosErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosErrorPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return DosErrorAccessDenied;
    case EBADF:
      return DosErrorInvalidHandle;
    case ENOMEM:
      return DosErrorOutOfMemory;
    default:
      return fallback;
  }
}

// The name in the current directory that equals `name` but for letter case; empty when there
// is none or the directory cannot be listed.
std::string FindNameIgnoringCase(const char* name) {
  std::string found;
  DIR* directory = opendir(".");
  if (directory == nullptr) return found;
  while (const dirent* entry = readdir(directory)) {
    if (strcasecmp(entry->d_name, name) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(directory);
  return found;
}

machine::DosHostFiles host_files;

// Whether the file behind `fd` may be written: someone must have write permission, and the
// host must let the process use it.
bool MayWrite(int fd, const struct stat& status) {
  if ((status.st_mode & 0222) == 0) return false;
  return host_files.may_write == nullptr || host_files.may_write(fd);
}

int* FileOf(uint16_t handle) {
  if (handle < kFirstFileHandle || size_t{handle} - kFirstFileHandle >= kMaxFileHandles) {
    return nullptr;
  }
  int* fd = &open_files[handle - kFirstFileHandle];
  return *fd < 0 ? nullptr : fd;
}

}  // namespace

namespace machine {

void SetDosHostFiles(DosHostFiles files) {
  host_files = files;
}

void SetDosReadFault(DosReadFault fault) {
  read_fault = fault;
}

void CloseAllDosFiles() {
  for (int& fd : open_files) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  CloseAllServedDosFiles();
}

}  // namespace machine

namespace {

// Opens `name` as DOS would for reading, or for reading and writing. The descriptor is
// always read-only, since no program writes a file; a file that may not be written is
// refused for writing all the same, as DOS refuses a read-only file.
uint16_t OpenFile(const char* name, bool for_writing, uint16_t& handle) {
  // A served file may be written as far as DOS can tell, as a scratch file could.
  if (const auto served = machine::OpenServedDosFile(name, handle)) return *served;
  int* slot = nullptr;
  for (int& fd : open_files) {
    if (fd < 0) {
      slot = &fd;
      break;
    }
  }
  if (slot == nullptr) return DosErrorTooManyOpenFiles;

  // The exact name first: a folder that may be entered but not listed still opens its files
  // by name, and a name missing there stays "file not found" even though the listing that
  // looks for it under another case cannot be read.
  int fd = open(name, O_RDONLY | host_files.open_flags);
  int error = errno;
  if (fd < 0 && error == ENOENT && std::strchr(name, '/') == nullptr) {
    const std::string other_case = FindNameIgnoringCase(name);
    if (!other_case.empty()) {
      fd = open(other_case.c_str(), O_RDONLY | host_files.open_flags);
      error = errno;
    }
  }
  if (fd < 0) return DosErrorFromErrno(error, DosErrorAccessDenied);

  struct stat status {};
  const bool readable =
      fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode) && (status.st_mode & 0444) != 0;
  if (!readable || (for_writing && !MayWrite(fd, status))) {
    close(fd);
    return DosErrorAccessDenied;
  }
  *slot = fd;
  handle = static_cast<uint16_t>(kFirstFileHandle + (slot - open_files.data()));
  return DosErrorNone;
}

}  // namespace

uint16_t DosOpenForReading(const char* name, uint16_t& handle) {
  return OpenFile(name, false, handle);
}

uint16_t DosOpenForReadingAndWriting(const char* name, uint16_t& handle) {
  return OpenFile(name, true, handle);
}

uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  if (machine::IsServedDosHandle(handle)) {
    return machine::ReadServedDosFile(handle, buffer, count, bytes_read);
  }
  const int* fd = FileOf(handle);
  if (fd == nullptr) return DosErrorInvalidHandle;
  if (read_fault.error != DosErrorNone) {
    if (read_fault.reads_before_failure == 0) return read_fault.error;
    --read_fault.reads_before_failure;
  }
  ssize_t got;
  do {
    got = read(*fd, buffer, count);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return DosErrorFromErrno(errno, DosErrorDiskRead);
  bytes_read = static_cast<uint16_t>(got);
  return DosErrorNone;
}

uint16_t DosWrite(uint16_t handle, const uint8_t* buffer, uint16_t count) {
  if (handle != DosStandardOutput && handle != DosStandardError) return DosErrorInvalidHandle;
  machine::CurrentHost().WriteStandardOutput({buffer, count});
  return DosErrorNone;
}

uint16_t DosClose(uint16_t handle) {
  if (machine::IsServedDosHandle(handle)) return machine::CloseServedDosFile(handle);
  int* fd = FileOf(handle);
  if (fd == nullptr) return DosErrorInvalidHandle;
  const int result = close(*fd);
  *fd = -1;
  return result == 0 ? DosErrorNone : DosErrorFromErrno(errno, DosErrorDiskRead);
}
