// The language run-time's conversion of text to a whole number: optional leading spaces, an
// optional sign, then decimal digits or a dollar sign and hexadecimal digits, and nothing
// after them.
#pragma once

#include <cstdint>
#include <string_view>

// Converts `text` into `value`, a 32-bit signed number; false (and `value` unchanged) when
// the text is no such number or the number does not fit.
bool ValLongInt(std::string_view text, int32_t& value);
