// The PC's character set: what glyph each of the 256 character codes shows on the screen,
// as Unicode, and its UTF-8 form for hosts that draw text through a terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// The Unicode code point of the glyph that code page 437 shows for `code`; code 0 shows blank.
char32_t CodePage437Glyph(uint8_t code);

// A glyph in UTF-8: `length` bytes, 1 to 3 (code page 437 is all in the Basic Multilingual Plane).
struct Utf8Glyph {
  uint8_t length = 0;
  char bytes[3] = {};
};

// The UTF-8 form of each code's glyph, made when the program is compiled.
extern const std::array<Utf8Glyph, 256> kCodePage437AsUtf8;

// Appends the glyph of `code` to `out` as UTF-8.
void AppendCodePage437AsUtf8(uint8_t code, std::string& out);

// Appends `code_point` to `out` as UTF-8.
void AppendUtf8(char32_t code_point, std::string& out);

// The length (1 to 4) of the UTF-8 character `text` starts with, its code point in
// `code_point`; 0 when `text` is empty or does not start with one. Strict: no overlong form,
// surrogate, code point past U+10FFFF or cut-off sequence, which glibc's own decoder lets by.
size_t DecodeUtf8(std::string_view text, char32_t& code_point);

}  // namespace machine
