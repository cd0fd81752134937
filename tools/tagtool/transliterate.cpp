// Code page 437 through glibc's iconv. A text goes through an exact converter first, so that
// whatever the code page has stays itself; only a character it stops at goes, alone, through
// the transliterating one, which is how each character is counted as transliterated or as
// unknown. The conversions run in the neutral transliteration locale (see neutral_locale.h).
#include "tools/tagtool/transliterate.h"

#include <algorithm>
#include <cerrno>

#include "platform/host/live/neutral_locale.h"
#include "tools/tagtool/tool_error.h"

namespace taglines::tagtool {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converts `in` through `converter`, appending to `out`, until the input is used up (0) or
// iconv stops at a character it cannot take (its errno, with `in` starting at the character).
int Append(iconv_t converter, std::string_view& in, std::string& out) {
  char* source = const_cast<char*>(in.data());
  size_t left = in.size();
  int error;
  do {
    char buffer[1024];
    char* target = buffer;
    size_t room = sizeof buffer;
    error = iconv(converter, &source, &left, &target, &room) == static_cast<size_t>(-1) ? errno : 0;
    out.append(buffer, static_cast<size_t>(target - buffer));
  } while (error == E2BIG);
  in = std::string_view(source, left);
  if (error == 0) iconv(converter, nullptr, nullptr, nullptr, nullptr);  // shift state back
  return error;
}

// The length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80) return 1;
  if (byte < 0xE0) return 2;
  if (byte < 0xF0) return 3;
  return 4;
}

iconv_t OpenToCp437(const char* suffix) {
  for (const std::string name : {"CP437", "IBM437"}) {
    const iconv_t converter = iconv_open((name + suffix).c_str(), "UTF-8");
    if (converter != kNoConverter) return converter;
  }
  throw ToolError("the system's iconv has no code page 437");
}

}  // namespace

Cp437Converter::Cp437Converter() : exact_(OpenToCp437("")), nearest_(kNoConverter) {
  try {
    nearest_ = OpenToCp437("//TRANSLIT");
  } catch (...) {
    iconv_close(exact_);
    throw;
  }
}

Cp437Converter::~Cp437Converter() {
  iconv_close(exact_);
  iconv_close(nearest_);
}

Cp437Text Cp437Converter::Convert(std::string_view utf8) {
  const InLocale in_locale(NeutralTransliterationLocale());
  Cp437Text text;
  text.bytes.reserve(utf8.size());
  while (Append(exact_, utf8, text.bytes) != 0) {
    std::string_view character = utf8.substr(0, SequenceLength(utf8[0]));
    utf8.remove_prefix(character.size());
    std::string nearest;
    // For a character without a rule glibc writes the locale's default_missing, '?'; so a
    // lone '?' is counted as unknown (a full-width question mark with it, which is harmless).
    if (Append(nearest_, character, nearest) != 0 || nearest == "?") {
      text.bytes += '?';
      ++text.unknown;
      continue;
    }
    // A rule never yields a control byte today; one would break the collection's lines.
    std::erase_if(nearest,
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    text.bytes += nearest;
    ++text.transliterated;
  }
  return text;
}

std::string ConvertToUtf8(std::string_view bytes, const std::string& encoding,
                          const std::string& name) {
  const iconv_t converter = iconv_open("UTF-8", encoding.c_str());
  if (converter == kNoConverter) {
    throw ToolError("unknown encoding '" + encoding + "' (iconv --list names them)");
  }
  std::string utf8;
  const int error = Append(converter, bytes, utf8);
  iconv_close(converter);
  if (error != 0) {
    const auto line = 1 + std::count(utf8.begin(), utf8.end(), '\n');
    throw ToolError(name + ":" + std::to_string(line) + ": not valid " + encoding);
  }
  return utf8;
}

}  // namespace taglines::tagtool
