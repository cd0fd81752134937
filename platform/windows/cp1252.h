// The Windows character set: which Unicode character each code page 1252 code stands for.
#pragma once

#include <cstdint>

namespace win {

// The Unicode code point of `code` in code page 1252; 0 for the five codes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D). Control codes map to themselves.
char32_t Cp1252ToUnicode(uint8_t code);

}  // namespace win
