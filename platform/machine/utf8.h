// UTF-8, as the hosts write text to terminals and tools read it: one character's encoding,
// worked out by the compiler where a table needs it, and a strict decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// A glyph in UTF-8: `length` bytes, 1 to 3 (every code page's glyphs are in the Basic
// Multilingual Plane).
struct Utf8Glyph {
  uint8_t length = 0;
  char bytes[3] = {};
};

// Writes `code_point` as UTF-8 into `out`, which has room for 4 bytes; returns how many it took.
constexpr size_t EncodeUtf8(char32_t code_point, char* out) {
  const auto c = static_cast<uint32_t>(code_point);
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

// Appends `code_point` to `out` as UTF-8.
void AppendUtf8(char32_t code_point, std::string& out);

// The length (1 to 4) of the UTF-8 character `text` starts with, its code point in
// `code_point`; 0 when `text` is empty or does not start with one. Strict: no overlong form,
// surrogate, code point past U+10FFFF or cut-off sequence, which glibc's own decoder lets by.
size_t DecodeUtf8(std::string_view text, char32_t& code_point);

}  // namespace machine
