// The PC's character set: what glyph each of the 256 character codes shows on the screen,
// as Unicode, and its UTF-8 form for hosts that draw text through a terminal.
#pragma once

#include <cstdint>
#include <string>

namespace machine {

// The Unicode code point of the glyph that code page 437 shows for `code`; code 0 shows blank.
char32_t CodePage437Glyph(uint8_t code);

// Appends the glyph of `code` to `out` as UTF-8.
void AppendCodePage437AsUtf8(uint8_t code, std::string& out);

// Appends `code_point` to `out` as UTF-8.
void AppendUtf8(char32_t code_point, std::string& out);

}  // namespace machine
