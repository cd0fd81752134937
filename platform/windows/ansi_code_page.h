// The Windows character sets: which Unicode character each code stands for in the code pages
// Windows paired with the machine's DOS code pages, and which character the subset shows for a
// byte of a program's text under the machine's settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/code_page.h"

namespace win {

enum class AnsiCodePage : uint16_t {
  Cp1250 = 1250,  // Central Europe
  Cp1251 = 1251,  // Cyrillic
  Cp1252 = 1252,  // Western Europe
  Cp1253 = 1253,  // Greek
  Cp1254 = 1254,  // Turkish
};

// The Windows code page of the country whose DOS code page is `page`: 1252 beside 437 and 850,
// 1250 beside 852, 1251 beside 855, 866 and 1125, 1253 beside 737, 1254 beside 857.
AnsiCodePage AnsiCodePageFor(machine::CodePage page);

// The Unicode code point of `code` in `page`; 0 for the codes it leaves undefined. Control codes
// map to themselves.
char32_t AnsiCharacter(AnsiCodePage page, uint8_t code);

// The character the subset shows for `code` in a program's text: the code in the Windows
// counterpart of the machine's code page, or, when the machine's settings say the text is read
// as OEM text, the machine's own glyph for it (control codes staying controls). 0: none.
char32_t TextCharacter(uint8_t code);

// A program's text as UTF-8, each byte the character TextCharacter gives it, one it gives
// none as U+FFFD: for a host that shows the text through today's text (a title, a message).
std::string TextAsUtf8(std::string_view text);

}  // namespace win
