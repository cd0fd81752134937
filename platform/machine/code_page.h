// The PC's character sets: the glyph each of the 256 character codes shows on the screen, as
// Unicode, in each code page the machine can run, and its UTF-8 form for hosts that draw text
// through a terminal. Which code page the machine runs is one of its settings, as DOS's country
// support once chose the screen font and the code page together.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/utf8.h"

namespace machine {

// The code pages, by the numbers users know them by.
enum class CodePage : uint16_t {
  Cp437 = 437,    // the PC's own: English and Western Europe
  Cp737 = 737,    // Greek
  Cp850 = 850,    // Western Europe
  Cp852 = 852,    // Central Europe
  Cp855 = 855,    // Serbian and Macedonian Cyrillic
  Cp857 = 857,    // Turkish
  Cp866 = 866,    // Russian and Bulgarian Cyrillic
  Cp1125 = 1125,  // Ukrainian
};

inline constexpr std::array<CodePage, 8> kCodePages = {
    CodePage::Cp437, CodePage::Cp737, CodePage::Cp850, CodePage::Cp852,
    CodePage::Cp855, CodePage::Cp857, CodePage::Cp866, CodePage::Cp1125};

// The number of `page` (437 for CodePage::Cp437).
constexpr unsigned CodePageNumber(CodePage page) {
  return static_cast<unsigned>(page);
}

// The code page whose number `text` is, in decimal; nothing when the machine has no such one.
std::optional<CodePage> CodePageNumbered(std::string_view text);

// The code page that writes the language of the locale named `locale` ("ru_RU.UTF-8",
// "sr_RS@latin"): 437 unless the language is one that 437 cannot write and another can.
CodePage CodePageForLocale(std::string_view locale);

// The Unicode code point of the glyph that `page` shows for `code`. Codes 1..31 and 127 are the
// PC's pictures in every code page, as the screen shows every code as a glyph; code 0 and the
// codes a code page leaves undefined show blank.
char32_t CodePageGlyph(CodePage page, uint8_t code);

// The UTF-8 form of each code's glyph in `page`, made when the program is compiled.
const std::array<Utf8Glyph, 256>& CodePageAsUtf8(CodePage page);

// Appends the glyph of `code` in `page` to `out` as UTF-8.
void AppendCodePageAsUtf8(CodePage page, uint8_t code, std::string& out);

}  // namespace machine
