// The places and path rules of a POSIX system: the XDG base directories, the installed
// collection in share/taglines beside the program's bin, and the C library's file calls.
#include "platform/host/live/system_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/dos/dos_host_files.h"
#include "platform/host/live/live_machine.h"

namespace taglines {
namespace places {

const char kSeparator = '/';

bool IsSeparator(char c) {
  return c == '/';
}

bool IsAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

// The folders of the XDG data search path, most personal first; relative entries are invalid
// by the conventions, and ignored.
std::vector<std::string> DataFolders(const FolderSources& sources) {
  std::vector<std::string> folders;
  std::optional<std::string> home_data = NonEmpty(sources, "XDG_DATA_HOME");
  if (!home_data || !IsAbsolute(*home_data)) {
    home_data.reset();
    if (const std::optional<std::string> home = NonEmpty(sources, "HOME")) {
      home_data = *home + "/.local/share";
    }
  }
  if (home_data) folders.push_back(Joined(*home_data, "taglines"));
  const std::string data_dirs =
      NonEmpty(sources, "XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
  size_t start = 0;
  while (start <= data_dirs.size()) {
    const size_t end = std::min(data_dirs.find(':', start), data_dirs.size());
    const std::string folder = data_dirs.substr(start, end - start);
    if (IsAbsolute(folder)) folders.push_back(Joined(folder, "taglines"));
    start = end + 1;
  }
  if (sources.installed_collection) {
    std::string installed = sources.installed_collection();
    if (!installed.empty()) folders.push_back(std::move(installed));
  }
  return folders;
}

bool IsReadableFolder(const std::string& folder) {
  struct stat status;
  return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         access(folder.c_str(), R_OK | X_OK) == 0;
}

const std::string_view kCollectionPlaces =
    "TAGLINES_DIR, the current folder,\n"
    "~/.local/share/taglines, then the system's share/taglines folders.\n";

void ShowOwnAnswer(std::string_view text) {
  WriteAll(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace places

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {  // a sink that went away takes nothing more
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

machine::LocalTime LocalTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  machine::LocalTime time;
  time.year = static_cast<uint16_t>(local.tm_year + 1900);
  time.month = static_cast<uint8_t>(local.tm_mon + 1);
  time.day = static_cast<uint8_t>(local.tm_mday);
  time.weekday = static_cast<uint8_t>(local.tm_wday);
  time.milliseconds_since_midnight = static_cast<uint32_t>(
      (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + now.tv_nsec / 1000000);
  return time;
}

FolderSources ThisProcessFolderSources() {
  FolderSources sources;
  sources.variable = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  // A working directory that cannot be named (removed, below a folder that cannot be read,
  // or longer than PATH_MAX) stays empty: relative names still find a collection in it.
  char working[PATH_MAX];
  if (getcwd(working, sizeof working) != nullptr) sources.working_directory = working;
  sources.installed_collection = []() -> std::string {
    std::string executable(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", executable.data(), executable.size());
    if (length <= 0 || static_cast<size_t>(length) >= executable.size()) return {};
    executable.resize(static_cast<size_t>(length));
    return LexicallyNormal(executable + "/../../share/taglines");
  };
  return sources;
}

namespace {

// Whether this process may write the file behind `fd`, asked of the file itself (through
// /proc) rather than of a name that may have been replaced since it was opened.
bool ProcessMayWrite(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return access(path.c_str(), W_OK) == 0;
}

}  // namespace

void OpenDosFilesAsTheSystemDoes() {
  // A program's file is no child's, and a terminal named as a file does not become the
  // process's controlling one.
  machine::SetDosHostFiles({.open_flags = O_CLOEXEC | O_NOCTTY, .may_write = ProcessMayWrite});
}

}  // namespace taglines
