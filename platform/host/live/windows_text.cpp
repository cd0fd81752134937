// The conversions through Windows' own, which replace what they cannot read rather than fail.
#include "platform/host/live/windows_text.h"

#include <windows.h>

namespace taglines {

std::wstring Utf16(std::string_view utf8) {
  // Windows' conversion takes a length of zero as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // Without a buffer the call only measures, in UTF-16 units; as the size is explicit, no
  // terminating null is counted.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  // For CP_UTF8 the last two arguments must be null, or the call fails.
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace taglines
