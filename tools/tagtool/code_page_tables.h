// The code pages and encodings as glibc's iconv converts them, as tables for a system without
// it (Windows, the browser), so that tagtool writes the same bytes there: written by
// taglines_code_page_tables (code_page_tables_main.cpp) from the Linux build's own iconv and
// SystemCodePage, as the cross build runs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace taglines::tagtool::tables {

// A character past ASCII and what a code page writes for it: kBytes.substr(offset, size).
struct Character {
  char32_t character;
  uint16_t offset;
  uint8_t size;
  bool exact;  // the code page's own; else its transliteration (never "?": a character
               // without a likeness is not listed)
};

// Most characters have the same likeness in every code page (the ASCII spellings of letters,
// quotes and dashes), so they are listed once, in kShared; a code page lists only the
// characters it writes otherwise, or that kShared lacks.
struct CodePageTable {
  uint16_t number;
  std::span<const Character> own;  // sorted by character; looked at before kShared
};

// Every character of these encodings is in Unicode's first plane; U+FFFF is no character.
inline constexpr char16_t kNotInEncoding = 0xFFFF;

// A single-byte encoding as iconv names it, and the character of each byte.
struct EncodingTable {
  std::string_view name;
  std::array<char16_t, 256> characters;  // kNotInEncoding for a byte that is not of it
};

extern const std::string_view kBytes;
extern const std::span<const Character> kShared;  // sorted by character
extern const std::span<const CodePageTable> kCodePageTables;
extern const std::span<const EncodingTable> kEncodingTables;

}  // namespace taglines::tagtool::tables
