// Escaping of outside text for messages. A code point is kept only when its UTF-8 is
// well-formed (shortest form, no surrogate, at most U+10FFFF) and it draws or spaces like
// text; anything else is shown byte by byte, so the reader sees exactly what was given.
#include "platform/machine/printable.h"

#include <cstdint>

namespace machine {
namespace {

// The length of the well-formed UTF-8 sequence at the front of `bytes` (2 to 4) and its code
// point, or 0 when the lead byte does not start one.
size_t Utf8Sequence(std::string_view bytes, char32_t& code_point) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = byte(0);
  size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = value << 6 | (byte(i) & 0x3Fu);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code_point = value;
  return length;
}

// Code points that do not show as text: the C1 controls (a terminal may act on U+009B as on
// ESC [), and the invisible marks that reorder or break a line so a message reads other than
// it is.
bool IsHidden(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

void AppendEscaped(std::string& out, uint8_t byte) {
  switch (byte) {
    case '\\':
      out += "\\\\";
      return;
    case 0x1B:
      out += "\\e";
      return;
    case '\a':
      out += "\\a";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string Printable(std::string_view bytes, size_t limit) {
  std::string out;
  size_t shown = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    if (shown == limit) {
      out += "…";
      break;
    }
    ++shown;
    const auto byte = static_cast<uint8_t>(bytes[at]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    char32_t code_point = 0;
    const size_t length = byte >= 0x80 ? Utf8Sequence(bytes.substr(at), code_point) : 0;
    if (length == 0) {
      AppendEscaped(out, byte);
      ++at;
    } else if (IsHidden(code_point)) {
      for (size_t i = 0; i < length; ++i) {
        AppendEscaped(out, static_cast<uint8_t>(bytes[at + i]));
      }
      at += length;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace machine
