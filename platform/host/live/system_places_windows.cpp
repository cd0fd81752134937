// The places and path rules of Windows: the user's %APPDATA%\Taglines, then the folder of the
// program itself, where the installer and the zip put the collection, so that an unpacked
// zip works from wherever it lies. File names reach the C library in UTF-8, which the
// programs' manifest makes the process's ANSI code page.
#include "platform/host/live/system_places.h"

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos/dos_host_files.h"
#include "platform/host/live/live_machine.h"
#include "platform/host/live/windows_text.h"

namespace taglines {
namespace {

// The C library's writes take an int's worth at most.
constexpr unsigned kLargestWrite = 1u << 30;

}  // namespace

namespace places {
namespace {

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The console this process was started from, for its own answers: its own, or for a program
// with no console of its own (deskquote, saylet), the one of the program that started it.
HANDLE StartingConsole() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output != nullptr && output != INVALID_HANDLE_VALUE) return output;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

const char kSeparator = '\\';

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsAbsolute(const std::string& path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) {
    return true;
  }
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);  // \\server\share
}

std::vector<std::string> DataFolders(const FolderSources& sources) {
  std::vector<std::string> folders;
  if (const std::optional<std::string> roaming = NonEmpty(sources, "APPDATA");
      roaming && IsAbsolute(*roaming)) {
    folders.push_back(Joined(*roaming, "Taglines"));
  }
  if (sources.installed_collection) {
    std::string installed = sources.installed_collection();
    if (!installed.empty()) folders.push_back(std::move(installed));
  }
  return folders;
}

bool IsReadableFolder(const std::string& folder) {
  struct _stat64 status;
  return _stat64(folder.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR) != 0;
}

const std::string_view kCollectionPlaces =
    "TAGLINES_DIR, the current folder,\n"
    "%APPDATA%\\Taglines, then the program's own folder.\n";

void ShowOwnAnswer(std::string_view text) {
  const HANDLE console = StartingConsole();
  DWORD mode = 0;
  if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
    const std::wstring wide = Utf16(text);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else if (console != INVALID_HANDLE_VALUE) {
    // A file or a pipe: the bytes as they are, as --print writes them.
    _setmode(_fileno(stdout), _O_BINARY);
    WriteAll(_fileno(stdout), text.data(), text.size());
  } else {
    MessageBoxW(nullptr, Utf16(text).c_str(), L"Taglines", MB_OK | MB_ICONINFORMATION);
  }
}

}  // namespace places

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const unsigned piece = count < kLargestWrite ? static_cast<unsigned>(count) : kLargestWrite;
    const int written = _write(fd, bytes, piece);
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
  SYSTEMTIME local{};
  GetLocalTime(&local);
  machine::LocalTime time;
  time.year = local.wYear;
  time.month = static_cast<uint8_t>(local.wMonth);
  time.day = static_cast<uint8_t>(local.wDay);
  time.weekday = static_cast<uint8_t>(local.wDayOfWeek);
  time.milliseconds_since_midnight =
      ((local.wHour * 3600u + local.wMinute * 60u + local.wSecond) * 1000u) + local.wMilliseconds;
  return time;
}

FolderSources ThisProcessFolderSources() {
  FolderSources sources;
  sources.variable = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  std::wstring working(MAX_PATH, L'\0');
  DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(working.size()), working.data());
  if (length >= working.size()) {
    working.resize(length);
    length = GetCurrentDirectoryW(static_cast<DWORD>(working.size()), working.data());
  }
  if (length > 0 && length < working.size()) {
    working.resize(length);
    sources.working_directory = Utf8(working);
  }
  sources.installed_collection = []() -> std::string {
    std::wstring executable(32768, L'\0');  // the longest path Windows has
    const DWORD size =
        GetModuleFileNameW(nullptr, executable.data(), static_cast<DWORD>(executable.size()));
    if (size == 0 || size >= executable.size()) return {};
    executable.resize(size);
    const size_t slash = executable.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : Utf8(executable.substr(0, slash));
  };
  return sources;
}

void OpenDosFilesAsTheSystemDoes() {
  // The program reads its bytes as they are (no CR LF or Ctrl-Z translation by the C
  // library, which DOS's own files never had), and no child process inherits them.
  machine::SetDosHostFiles({.open_flags = _O_BINARY | _O_NOINHERIT, .may_write = nullptr});
}

}  // namespace taglines
