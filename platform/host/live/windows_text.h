// Text between the project's UTF-8 and the UTF-16 of the Win32 API, for the Windows hosts.
#pragma once

#include <string>
#include <string_view>

namespace taglines {

// `utf8` in UTF-16; a byte that is not UTF-8 becomes U+FFFD.
std::wstring Utf16(std::string_view utf8);

// `utf16` in UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view utf16);

}  // namespace taglines
