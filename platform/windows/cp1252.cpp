// Code page 1252 is ISO 8859-1 except in 0x80..0x9F, where it has printable characters.
#include "platform/windows/cp1252.h"

#include <array>

namespace win {
namespace {

constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

}  // namespace

char32_t Cp1252ToUnicode(uint8_t code) {
  if (code >= 0x80 && code < 0xA0) return kHighControls[code - 0x80u];
  return code;
}

}  // namespace win
