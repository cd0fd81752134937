// The code pages and encodings as glibc's iconv converts them, as tables for a system without
// it (Windows), so that tagtool writes the same bytes there: written by
// taglines_code_page_tables (code_page_tables_main.cpp) from the Linux build's own iconv and
// SystemCodePage, as the Windows build runs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace taglines::tagtool::tables {

// A character past ASCII and what the code page writes for it.
struct Character {
  char32_t character;
  bool exact;              // the code page's own; else its transliteration
  std::string_view bytes;  // never "?": a character without a likeness is not listed
};

struct CodePageTable {
  uint16_t number;
  std::span<const Character> characters;  // sorted by character
};

inline constexpr char32_t kNotInEncoding = 0xFFFFFFFF;

// A single-byte encoding as iconv names it, and the character of each byte.
struct EncodingTable {
  std::string_view name;
  std::array<char32_t, 256> characters;  // kNotInEncoding for a byte that is not of it
};

extern const std::span<const CodePageTable> kCodePageTables;
extern const std::span<const EncodingTable> kEncodingTables;

}  // namespace taglines::tagtool::tables
