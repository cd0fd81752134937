// Outside text (environment values, words read from files) made safe to echo in a message on a
// terminal: control bytes and broken UTF-8 become visible escapes instead of reaching the
// terminal, where an ESC or C1 sequence could retitle, recolour or rewrite it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace machine {

// How many characters of a value a message shows before it cuts the rest off.
inline constexpr size_t kPrintableLimit = 60;

// `bytes` with printable ASCII and well-formed UTF-8 of printable characters kept as they are,
// every other byte escaped (\\, \e, \a, \t, \n, \r or \xHH), and cut with "…" after `limit`
// characters (a code point or an escaped byte is one character).
std::string Printable(std::string_view bytes, size_t limit = kPrintableLimit);

}  // namespace machine
