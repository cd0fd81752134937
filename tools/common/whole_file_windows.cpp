// The system calls of a whole-file write on Windows. What is not a plain file is refused: a
// reserved device name (NUL, CON, COM1, ... with or without an extension, in any folder), a
// folder, and a reparse point (a symbolic link or junction: unlike POSIX's links, one can
// lead anywhere, a device included, and is left as it is). A file that another program holds
// open without sharing it for writing is reported at once, never waited for. The new file's
// name is taken by ReplaceFileW, which keeps the old file's attributes and security, or by
// MoveFileExW without MOVEFILE_REPLACE_EXISTING, which fails when the name was taken
// meanwhile; a console's Ctrl+C waits while the new file exists.
#include <windows.h>

#include <array>
#include <atomic>
#include <cwctype>
#include <random>
#include <string>

#include "platform/host/live/windows_text.h"
#include "tools/common/file_system.h"
#include "tools/common/whole_file.h"

namespace taglines::tools {

namespace system {
namespace {

constexpr int kNameTries = 100;
constexpr UINT kEndedByConsole = 0xC000013A;  // STATUS_CONTROL_C_EXIT

// The system's words for `error`, without the full stop and line end it ends them with.
std::string Words(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length != 0 ? std::wstring(text, length) : L"";
  if (text != nullptr) LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                            words.back() == L'.' || words.back() == L' ')) {
    words.pop_back();
  }
  return words.empty() ? "Windows error " + std::to_string(error) : Utf8(words);
}

Outcome Failed(DWORD error) {
  return {Outcome::Failed, Words(error)};
}

}  // namespace

// Whether the last part of `path` is one of the names Windows keeps for its devices, in every
// folder, whatever follows a dot: "nul", "CON.txt", "com1.dat".
bool IsReservedDeviceName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  std::wstring name = Utf16(slash == std::string::npos ? path : path.substr(slash + 1));
  name = name.substr(0, name.find(L'.'));
  while (!name.empty() && name.back() == L' ') name.pop_back();
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  static constexpr std::array<const wchar_t*, 6> kPlain = {L"CON", L"PRN",    L"AUX",
                                                           L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* reserved : kPlain) {
    if (name == reserved) return true;
  }
  // COM0 to COM9 and LPT0 to LPT9, and with the superscript digits 1, 2 and 3.
  if (name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT"))) {
    const wchar_t digit = name[3];
    return (digit >= L'0' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
           digit == L'\u00B3';
  }
  return false;
}

Target Resolve(const std::string& path) {
  Target target{path};
  if (IsReservedDeviceName(path)) {
    throw system::Failure(path, "is a device, not a plain file; left as it is");
  }
  const std::wstring wide = Utf16(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return target;
    throw system::Failure(path, Words(error));
  }
  target.exists = true;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    throw system::Failure(path,
                          "is a reparse point (a link or junction), not a plain file; left as it "
                          "is");
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw system::Failure(path, "is a folder, not a plain file; left as it is");
  }
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    throw system::Failure(path, "is a device, not a plain file; left as it is");
  }
  // Opened as the replacement will need it, sharing what any reader shares: another program
  // that holds it open for writing, or without sharing, makes this fail at once.
  const HANDLE file =
      CreateFileW(wide.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
      throw system::Failure(path, "is open in another program; left as it is");
    }
    throw system::Failure(path, Words(error));
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  // Asked of the file itself too, which Wine answers where its attributes say nothing.
  FILE_ATTRIBUTE_TAG_INFO tag{};
  const bool reparse =
      GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) != 0 &&
      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  CloseHandle(file);
  if (reparse) {
    throw system::Failure(path,
                          "is a reparse point (a link or junction), not a plain file; left as it "
                          "is");
  }
  // Every other name of the file would keep the old contents: refused, not split.
  if (known && information.nNumberOfLinks > 1) {
    throw system::Failure(path, "has " + std::to_string(information.nNumberOfLinks) +
                                    " names (hard links), which a new file would part; left as "
                                    "it is");
  }
  return target;
}

NewFile MakeNewFile(std::string pattern, const std::string& folder, const std::string& for_path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::minstd_rand pick(seed());
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < kNameTries && error == ERROR_FILE_EXISTS; ++attempt) {
    for (size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
      pattern[i] = kLetters[pick() % (sizeof kLetters - 1)];
    }
    const HANDLE file = CreateFileW(Utf16(pattern).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return {pattern, reinterpret_cast<intptr_t>(file)};
    error = GetLastError();
  }
  throw system::Failure(for_path, "cannot make a file in " + folder + ": " + Words(error));
}

// A new file takes the folder's inherited security; a replacing one gets the old one's from
// ReplaceFileW.
Outcome Fill(NewFile& file, const Target&, std::string_view bytes) {
  const auto handle = reinterpret_cast<HANDLE>(file.handle);
  DWORD error = 0;
  for (size_t at = 0; at < bytes.size() && error == 0;) {
    const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size() - at, 1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(handle, bytes.data() + at, part, &wrote, nullptr)) {
      error = GetLastError();
    } else if (wrote == 0) {
      error = ERROR_WRITE_FAULT;
    }
    at += wrote;
  }
  if (error == 0 && !FlushFileBuffers(handle)) error = GetLastError();
  if (!CloseHandle(handle) && error == 0) error = GetLastError();
  return error == 0 ? Outcome{} : Failed(error);
}

Outcome TakeName(const NewFile& file, const Target& target, ExistingFile existing) {
  const std::wstring from = Utf16(file.path);
  const std::wstring to = Utf16(target.path);
  if (existing == ExistingFile::Replace && target.exists) {
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
      return {};
    }
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
      return {Outcome::Failed, "is open in another program; left as it is"};
    }
    return Failed(error);
  }
  const DWORD replace = existing == ExistingFile::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH | replace)) return {};
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return {Outcome::Exists, {}};
  return Failed(error);
}

void Discard(const NewFile& file) {
  DeleteFileW(Utf16(file.path).c_str());
}

// MOVEFILE_WRITE_THROUGH and ReplaceFileW have made the name last already.
void SyncFolder(const std::string&) {}

namespace {

std::atomic<bool> ending_came{false};

BOOL WINAPI HoldEnding(DWORD) {
  ending_came = true;
  return TRUE;
}

}  // namespace

// Nothing to keep: the handler is taken away again, and an ending that came meanwhile acted
// on then, as the console would have.
struct EndingHeld::Saved {};

EndingHeld::EndingHeld() {
  SetConsoleCtrlHandler(HoldEnding, TRUE);
}

EndingHeld::~EndingHeld() {
  SetConsoleCtrlHandler(HoldEnding, FALSE);
  if (ending_came) ExitProcess(kEndedByConsole);
}

}  // namespace system

void RemoveStaleOutput(const std::string& path) {
  const std::wstring wide = Utf16(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || system::IsReservedDeviceName(path)) return;
  constexpr DWORD kNotPlain =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  if ((attributes & kNotPlain) == 0) DeleteFileW(wide.c_str());
}

}  // namespace taglines::tools
