// Whole-number conversion. Hexadecimal numbers give the 32-bit pattern of their digits, so
// $FFFFFFFF is -1, as the run-time has always read them; decimal ones must fit the range.
#include "platform/runtime/val.h"

#include <cstddef>

namespace {

int DigitValue(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9') digit = c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

bool ValLongInt(std::string_view text, int32_t& value) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) return false;
  uint64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at], base);
    if (digit < 0) return false;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  int64_t result;
  if (base == 16) {
    result = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
  } else {
    if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    result = static_cast<int64_t>(magnitude);
  }
  value = static_cast<int32_t>(negative ? -result : result);
  return true;
}
