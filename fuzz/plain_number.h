// An independent reading of the run-time's whole numbers for the fuzz targets to check the
// real conversion against: the form is checked here, the digits left to the C library.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace taglines::fuzz {

inline bool IsDecimal(char c) {
  return c >= '0' && c <= '9';
}
inline bool IsHex(char c) {
  return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The whole number `text` stands for: the form is checked here, the digits left to strtoull.
inline std::optional<int32_t> PlainNumber(std::string_view text) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  const bool hex = at < text.size() && text[at] == '$';
  if (hex) ++at;
  const std::string digits(text.substr(at));
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (!(hex ? IsHex(c) : IsDecimal(c))) return std::nullopt;
  }
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  if (errno == ERANGE || magnitude > 0xFFFFFFFFull) return std::nullopt;
  if (hex) {
    // Hexadecimal gives the bit pattern, negated as a 32-bit number.
    const uint32_t pattern = static_cast<uint32_t>(magnitude);
    return static_cast<int32_t>(negative ? 0u - pattern : pattern);
  }
  if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return std::nullopt;
  const long long signed_value =
      negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return static_cast<int32_t>(signed_value);
}

}  // namespace taglines::fuzz
